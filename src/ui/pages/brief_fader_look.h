// How the fader page dresses its strips: channel strips as they come, send
// strips with POS and PRE over the send law, and the main pair named L and R.
// Every strip shrinks to the width its row gives it.
#pragma once

class FaderStrip;
class QString;

void fader_look_channel(FaderStrip* s);
void fader_look_send(FaderStrip* s);
void fader_look_main(FaderStrip* s, const QString& name);
