#!/usr/bin/python3
"""Reference curves for the equaliser arithmetic, computed independently of
the C++ code with numpy and scipy.signal.

Band biquads follow Robert Bristow-Johnson's audio-EQ cookbook (peaking, high
shelf, low shelf) with the mixer's single-precision steps reproduced in
numpy.float32: g/40 and 10^(g/40), w0, sin w0, cos w0 and sqrt(A) are rounded
to single precision, the rest is double precision; the shelf Q is limited to 2.
High- and low-pass filters are cascades of cookbook second-order sections and
bilinear-transformed first-order sections (written with tan(w0/2)), with the
mixer's quality factors per code. Magnitudes come from scipy.signal.freqz
(bands) and scipy.signal.sosfreqz (cascades) at the plot grid's frequencies.
Before writing, the script checks the Butterworth cascades against
scipy.signal.butter and the Linkwitz-Riley ones against squared Butterworth
filters, so a wrong quality factor in the table below is caught here too.

Output: tests/core/data/eq_reference.inc, a C++ table of cases (parameters,
coefficients, expected curve in hundredths of a dB) compiled into the core
tests, so the test run needs no Python.

Regenerate (Debian: apt-get install python3-scipy; use the system Python):
    /usr/bin/python3 scripts/eq_reference.py
"""

import os

import numpy as np
import scipy
from scipy import signal

FS = 48000.0
TWO_PI_F32 = float(np.float32(2 * np.pi))  # 6.2831854820251465
LN_14 = 2.6390573296152584
LN_24000 = 10.085809109330082
POINTS = 300  # plot width of the 304-pixel compact graph
F32_19_6 = float(np.float32(19.6))
F32_19_7 = float(np.float32(19.7))

# Quality factors (high-pass, low-pass) of the mixer's filter sections.
Q = {
    "Q2": (0.707106544800711, 0.7071446287005226),
    "QB": (0.5773504926818718, 0.5774155654292669),
    "Q3": (0.9999992045996837, 0.9997589510477013),
    "Q4a": (1.3065644940070889, 1.3067514717803075),
    "Q4b": (0.5411964065845227, 0.5411366136198881),
    "Q5a": (1.6180339888271817, 1.6180339888271817),
    "Q5b": (0.6180339887902606, 0.6180339887902606),
    "Q6a": (0.5176381882164414, 0.5175921050402528),
    "Q6b": (0.707106544800711, 0.7071446287005226),
    "Q6c": (1.931851489633714, 1.9314301856396467),
    "Q7a": (2.246979603823764, 2.246979603823764),
    "Q7b": (0.8019377357999808, 0.8019377357999808),
    "Q7c": (0.5549581321144866, 0.5549581321144866),
    "Q8a": (0.5097956299341924, 0.509862408694738),
    "Q8b": (0.6013447988467182, 0.6013821034084735),
    "Q8c": (0.8999759830684372, 0.9000991248190391),
    "Q8d": (2.5629186436560953, 2.563485122055519),
}

# High-pass code -> (characteristic, order, sections); the low-pass code is +1.
CASCADES = {
    8: ("butter", 2, ["Q2"]),
    10: ("bessel", 2, ["QB"]),
    12: ("lr", 2, ["F", "F"]),
    14: ("butter", 3, ["F", "Q3"]),
    16: ("bessel", 3, ["F", "QB"]),
    18: ("lr", 3, ["F", "Q2"]),
    20: ("butter", 4, ["Q4a", "Q4b"]),
    22: ("bessel", 4, ["QB", "QB"]),
    24: ("lr", 4, ["Q2", "Q2"]),
    26: ("butter", 8, ["Q8a", "Q8b", "Q8c", "Q8d"]),
    28: ("bessel", 8, ["QB", "QB", "QB", "QB"]),
    30: ("lr", 8, ["Q4a", "Q4b", "Q4a", "Q4b"]),
    40: ("first", 1, ["F"]),
    42: ("first", 1, ["F"]),
    44: ("first", 1, ["F"]),
    46: ("butter", 5, ["F", "Q5a", "Q5b"]),
    48: ("bessel", 5, ["F", "QB", "QB"]),
    50: ("lr", 5, ["F", "Q2", "Q3"]),
    52: ("butter", 6, ["Q6a", "Q6b", "Q6c"]),
    54: ("bessel", 6, ["QB", "QB", "QB"]),
    56: ("lr", 6, ["F", "F", "Q3", "Q3"]),
    58: ("butter", 7, ["F", "Q7a", "Q7b", "Q7c"]),
    60: ("bessel", 7, ["F", "QB", "QB", "QB"]),
    62: ("lr", 7, ["F", "Q3", "Q4a", "Q4b"]),
    64: ("flat", 0, []),
    66: ("flat", 0, []),
    68: ("flat", 0, []),
}
TABLE_CODES = [8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 46, 48, 50, 52, 54, 56, 58, 60, 62]


def f32(x):
    return float(np.float32(x))


def grid_freqs(n):
    j = np.arange(n, dtype=np.float64)
    return np.exp(LN_14 + (j / n) * (LN_24000 - LN_14))


def band_coeffs(f, g, q, shape):
    """Cookbook peaking / shelving biquad, normalised by a0."""
    A = f32(10.0 ** f32(g / 40.0))
    w0 = f32(f * TWO_PI_F32 / FS)
    sw, cw = f32(np.sin(w0)), f32(np.cos(w0))
    if shape not in (1, 2):
        alpha = sw / (2 * q)
        b = [1 + alpha * A, -2 * cw, 1 - alpha * A]
        a = [1 + alpha / A, -2 * cw, 1 - alpha / A]
    else:
        # 2 sqrt(A) alpha with alpha = sin w0 / (2 Q), Q limited to 2.
        two_sqrt_a_alpha = f32(np.sqrt(A)) * sw / min(q, 2.0)
        if shape == 1:
            b = [A * ((A + 1) + (A - 1) * cw + two_sqrt_a_alpha),
                 -2 * A * ((A - 1) + (A + 1) * cw),
                 A * ((A + 1) + (A - 1) * cw - two_sqrt_a_alpha)]
            a = [(A + 1) - (A - 1) * cw + two_sqrt_a_alpha,
                 2 * ((A - 1) - (A + 1) * cw),
                 (A + 1) - (A - 1) * cw - two_sqrt_a_alpha]
        else:
            b = [A * ((A + 1) - (A - 1) * cw + two_sqrt_a_alpha),
                 2 * A * ((A - 1) - (A + 1) * cw),
                 A * ((A + 1) - (A - 1) * cw - two_sqrt_a_alpha)]
            a = [(A + 1) + (A - 1) * cw + two_sqrt_a_alpha,
                 -2 * ((A - 1) + (A + 1) * cw),
                 (A + 1) + (A - 1) * cw - two_sqrt_a_alpha]
    return np.array(b) / a[0], np.array(a) / a[0]


def pass_sos(code, f):
    """Second-order-section rows [b0 b1 b2 1 a1 a2] of a code's cascade, or
    None for a code that names no filter."""
    entry = CASCADES.get(code & ~1)
    if entry is None:
        return None
    low = code & 1
    w0 = f * TWO_PI_F32 / FS
    rows = []
    for name in entry[2]:
        if name == "F":
            K = np.tan(w0 / 2)
            if low:
                b = [K / (1 + K), K / (1 + K), 0.0]
            else:
                b = [1 / (1 + K), -1 / (1 + K), 0.0]
            rows.append(b + [1.0, (K - 1) / (K + 1), 0.0])
        else:
            alpha = np.sin(w0) / (2 * Q[name][low])
            cw = np.cos(w0)
            if low:
                b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
            else:
                b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
            a = [1 + alpha, -2 * cw, 1 - alpha]
            rows.append([x / a[0] for x in b] + [1.0, a[1] / a[0], a[2] / a[0]])
    return np.array(rows).reshape(-1, 6)


def centi_db(h):
    with np.errstate(divide="ignore"):
        x = 100 * 20 * np.log10(np.abs(h))
    r = np.sign(x) * np.floor(np.abs(x) + 0.5)
    r = np.where(np.isnan(r), 0, r)
    return np.clip(r, -32767, 32767).astype(int)


def band_curve(f, g, q, shape, w):
    b, a = band_coeffs(f, g, q, shape)
    _, h = signal.freqz(b, a, worN=w)
    return (b, a), centi_db(h)


def pass_is_off(kind, f):
    return f >= 20001 if kind == 1 else f <= F32_19_6


def pass_curve(kind, code, f, w):
    sos = pass_sos(code, f)
    if pass_is_off(kind, f) or sos is None or len(sos) == 0:
        return sos, np.zeros(len(w), dtype=int)
    _, h = signal.sosfreqz(sos, worN=w)
    return sos, centi_db(h)


def check_against_scipy_designs(w):
    """The cascades are the textbook filters they claim to be: Butterworth
    codes match scipy.signal.butter, Linkwitz-Riley codes of even order the
    square of the Butterworth filter of half the order, first-order codes
    butter(1). Compared where the response is above -120 dB."""
    worst = 0.0
    for hp in TABLE_CODES + [40]:
        kind, order, _ = CASCADES[hp]
        if kind == "bessel" or (kind == "lr" and order % 2):
            continue
        for low in (0, 1):
            for f in (100.0, 1000.0, 10000.0):
                mine = signal.sosfreqz(pass_sos(hp + low, f), worN=w)[1]
                btype = "lowpass" if low else "highpass"
                n = order // 2 if kind == "lr" else order
                ref = signal.sosfreqz(signal.butter(n, f, btype, fs=FS, output="sos"), worN=w)[1]
                if kind == "lr":
                    ref = ref * ref
                keep = np.abs(ref) > 1e-6
                d = np.max(np.abs(20 * np.log10(np.abs(mine[keep]) / np.abs(ref[keep]))))
                worst = max(worst, d)
                assert d < 0.01, (hp + low, f, d)
    return worst


def band_cases():
    cases = []
    for f in (F32_19_7, 120.0, 1000.0, 6000.0, 20000.0):
        for g in (-12.0, -3.5, 0.1, 6.0, 12.0):
            for q in (0.6, 1.0, 4.351, 28.076):
                cases.append((f, g, q, 0))
    for shape in (1, 2):
        for f in (50.0, 1000.0, 12000.0):
            for g in (-12.0, -4.5, 3.0, 12.0):
                for q in (0.6, 1.0, 2.0, 4.0):
                    cases.append((f, g, q, shape))
    # Flat at 0 dB for every shape; shapes other than 1 and 2 are peaking.
    cases += [(1000.0, 0.0, 1.0, 0), (120.0, 0.0, 0.6, 1), (8000.0, 0.0, 4.0, 2),
              (1000.0, 6.0, 2.0, 7), (1000.0, 6.0, 2.0, -1), (f32(0.1 * 123), -7.3, 1.437, 0)]
    return cases


def pass_cases():
    cases = []
    for hp in TABLE_CODES + [40, 42, 44]:
        for low in (0, 1):
            for f in (F32_19_7, 120.0, 1000.0, 16000.0):
                cases.append((low, hp + low, f))
    cases += [
        (0, 8, 20000.0), (0, 26, 20000.0), (1, 9, 20000.0), (1, 27, 20000.0),
        # Off positions: the code is not looked at.
        (0, 8, F32_19_6), (0, 26, F32_19_6), (0, 34, F32_19_6), (0, 9, F32_19_6),
        (1, 9, 20001.0), (1, 27, 20600.0), (1, 8, 20001.0), (1, 35, 20001.0),
        # Only the code decides the direction of an evaluated filter.
        (0, 9, 1000.0), (1, 8, 1000.0),
    ]
    cases += [(code & 1, code, 1000.0) for code in range(64, 70)]
    return cases


def c_double(x):
    return repr(float(x))


def c_curve(values):
    return "{" + ",".join(str(int(v)) for v in values) + "}"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_path = os.path.join(root, "tests", "core", "data", "eq_reference.inc")
    freqs = grid_freqs(POINTS)
    w = freqs * TWO_PI_F32 / FS
    worst = check_against_scipy_designs(w)

    lines = [
        "// Generated by scripts/eq_reference.py (numpy %s, scipy %s); do not edit." % (
            np.__version__, scipy.__version__),
        "// Regenerate with: /usr/bin/python3 scripts/eq_reference.py",
        "// Largest deviation of the Butterworth and Linkwitz-Riley cascades from",
        "// scipy.signal.butter designs: %.2e dB." % worst,
        "",
        "struct EqRefBand {",
        "    double freq, gain, q;",
        "    int shape;",
        "    double b0, b1, b2, a1, a2;",
        "    short curve[%d];" % POINTS,
        "};",
        "",
        "struct EqRefSection {",
        "    double b0, b1, b2, a1, a2;",
        "};",
        "",
        "struct EqRefPass {",
        "    int kind;  // 0 high-pass element, 1 low-pass element",
        "    int code;",
        "    double freq;",
        "    int section_count;  // -1: the code names no filter",
        "    EqRefSection sections[4];",
        "    short curve[%d];" % POINTS,
        "};",
        "",
        "constexpr int EQ_REF_POINTS = %d;" % POINTS,
        "constexpr double EQ_REF_GRID_FREQ[EQ_REF_POINTS] = {",
    ]
    lines.append(",".join(c_double(f) for f in freqs))
    lines.append("};")
    lines.append("")
    lines.append("constexpr EqRefBand EQ_REF_BANDS[] = {")
    for f, g, q, shape in band_cases():
        (b, a), curve = band_curve(f, g, q, shape, w)
        coeffs = ",".join(c_double(x) for x in (b[0], b[1], b[2], a[1], a[2]))
        lines.append("{%s,%s,%s,%d,%s,\n%s}," % (c_double(f), c_double(g), c_double(q), shape,
                                                 coeffs, c_curve(curve)))
    lines.append("};")
    lines.append("")
    lines.append("constexpr EqRefPass EQ_REF_PASSES[] = {")
    for kind, code, f in pass_cases():
        sos, curve = pass_curve(kind, code, f, w)
        count = -1 if sos is None else len(sos)
        secs = "" if sos is None else ",".join(
            "{" + ",".join(c_double(x) for x in (r[0], r[1], r[2], r[4], r[5])) + "}" for r in sos)
        lines.append("{%d,%d,%s,%d,{%s},\n%s}," % (kind, code, c_double(f), count, secs,
                                                   c_curve(curve)))
    lines.append("};")
    with open(out_path, "w") as fh:
        fh.write("\n".join(lines) + "\n")
    print("wrote %s: %d band and %d pass cases, %d bytes; butter deviation %.2e dB" % (
        out_path, len(band_cases()), len(pass_cases()), os.path.getsize(out_path), worst))


if __name__ == "__main__":
    main()
