// Every bank of the channel overview in both languages, switched from the
// overview bar the way an engineer does: which cards show, how they sit in
// the grid, the sizes the layout gives the sections, and whether every
// button's text fits. Each bank's picture is saved for a person to look at.
#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/value_text.h"
#include "interface_fixture.h"
#include "screenshot.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/pages/meter_bridge.h"
#include "ui/pages/route_panel.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class OverviewBanks : public ::testing::TestWithParam<const char*> {
  protected:
    OverviewBanks() : store(std::make_unique<ParamStore>()) {
        i18n_init(LANG_PACKS);
        i18n_set_locale(GetParam());
        value_text_set_translator(i18n_text);
        param_store_init(*store);
        interface_wire_store(*store);
        interface_build(root);
    }
    ~OverviewBanks() override {
        ui_context() = UiContext{};
        i18n_set_locale("en");
    }

    QAbstractButton* bank_tab(int bank) {
        const QString name = QString::fromUtf8(bank_at(bank).name);
        for (auto* b : root.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == name) return b;
        return nullptr;
    }

    template <class T> std::vector<T*> visible() {
        std::vector<T*> out;
        for (QWidget* w : root.findChildren<QWidget*>())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) out.push_back(t);
        return out;
    }

    // Buttons whose single-line text is wider than the button.
    std::vector<QString> clipped_texts() {
        std::vector<QString> out;
        for (StyledButton* b : visible<StyledButton>()) {
            for (const QString& line : b->text().split(QLatin1Char('\n')))
                if (b->fontMetrics().horizontalAdvance(line) > b->width())
                    out.push_back(line + QStringLiteral(" in ") + QString::number(b->width()));
        }
        return out;
    }

    QWidget root;
    std::unique_ptr<ParamStore> store;
};

TEST_P(OverviewBanks, EveryBankLaysOutAsDesigned) {
    const QString lang = QString::fromLatin1(GetParam());
    for (int bank = 0; bank < 5; ++bank) {
        const QString name = QString::fromUtf8(bank_at(bank).name);
        QAbstractButton* tab = bank_tab(bank);
        ASSERT_NE(tab, nullptr) << bank;
        QTest::mouseClick(tab, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(brief_shown_bank(), bank) << name.toStdString();
        const std::vector<ChannelCard*> cards = visible<ChannelCard>();
        int shown = 0;
        for (int i = 0; i < bank_at(bank).count; ++i) {
            const BankEntry& e = bank_at(bank).entries[i];
            if (!e.hidden && e.type != CH_DCA) ++shown;
        }
        EXPECT_EQ(static_cast<int>(cards.size()), shown) << name.toStdString();
        if (bank == 4) {
            // The DCA bank: eight strips instead of cards, no ROUTE panel.
            int dcas = 0;
            for (ChannelStrip* s : visible<ChannelStrip>())
                if (s->name_label()->text().startsWith(QStringLiteral("DCA"))) {
                    ++dcas;
                    EXPECT_LE(s->width(), 180);
                    // Full height of the row above the meter bridge.
                    EXPECT_GE(s->height(), s->parentWidget()->height() - 4);
                }
            EXPECT_EQ(dcas, 8);
            EXPECT_TRUE(brief_route_panel()->isHidden());
        }
        // Seven equal columns and two equal rows: every card the same size,
        // each column and row aligned.
        for (ChannelCard* c : cards) {
            EXPECT_NEAR(c->width(), cards[0]->width(), 1) << name.toStdString();
            EXPECT_NEAR(c->height(), cards[0]->height(), 1) << name.toStdString();
            EXPECT_TRUE(c->x() == cards[0]->x() || std::abs(c->x() - cards[0]->x()) >= c->width())
                << "cards overlap in " << name.toStdString();
            // The name button spans the right column, 71 % of the card's
            // content width (inside its padding of 6), and is 15 % of its
            // content height.
            const QWidget* nb = c->name_button();
            EXPECT_NEAR(nb->width(), 0.71 * (c->width() - 12), 4) << name.toStdString();
            EXPECT_NEAR(nb->height(), 0.15 * (c->height() - 12), 4) << name.toStdString();
        }
        if (bank == 3) {
            // Bus cards: no gate, no pan, "COMP" for the compressor.
            for (ChannelCard* c : cards)
                for (QLabel* l : c->findChildren<QLabel*>())
                    if (l->isVisible()) {
                        EXPECT_NE(l->text(), QStringLiteral("G"));
                        EXPECT_NE(l->text(), QStringLiteral("C"));
                    }
        }
        EXPECT_EQ(brief_main_section()->width(), 160);
        if (!brief_route_panel()->isHidden()) {
            EXPECT_EQ(brief_route_panel()->width(), 160);
        }
        EXPECT_EQ(meter_bridge_object()->height(), 180);
        EXPECT_EQ(clipped_texts(), std::vector<QString>{}) << name.toStdString();
        save_screenshot(&root, QStringLiteral("overview_%1_bank%2").arg(lang).arg(bank));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, OverviewBanks, ::testing::Values("en", "zh-cn"),
                         [](const auto& info) {
                             return std::string(info.param[0] == 'e' ? "English" : "Chinese");
                         });

} // namespace
