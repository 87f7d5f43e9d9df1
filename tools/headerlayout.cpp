/*
 * Translates the ticked option boxes into a bit mask and shows the mask as sample receipt lines,
 * decimal text and hexadecimal text. The functions keep no state, so the mask alone decides what
 * is shown.
 */
#include "tools/headerlayout.h"

namespace headerlayout {

namespace {

// Only the bits that change the sample are named; 16 has a box in Bits but adds no line.
enum Bit : int32_t {
    BlankAfterCgc = 1,
    BlankBeforeTitle = 2,
    BlankAfterTitle = 4,
    FreeLinesAfterTitle = 32,
    OmitAddress = 64,
    OmitFirstDashes = 128,
};

} // namespace

int32_t mask(const std::array<bool, 7>& ticked) {
    int32_t value = 0;
    for (std::size_t i = 0; i < Bits.size(); ++i) {
        // The bits are distinct powers of two, so adding them equals or-ing them: first and third
        // box give 1 + 4 = 5.
        if (ticked[i])
            value += Bits[i];
    }
    return value;
}

QStringList previewLines(int32_t mask) {
    const QString blank(40, u' ');
    auto has = [mask](Bit bit) { return (mask & bit) != 0; };
    QStringList lines;
    // Without the dashes a blank line stands in their place, so the line count stays the same.
    lines << (has(OmitFirstDashes) ? blank : QString(40, u'='));
    if (!has(OmitAddress)) {
        lines << QStringLiteral("****** VELTRONA ELETRÔNICA LTDA.  ******")
              << QStringLiteral("Rua Aurora, 100 - Centro       00000-000")
              << QStringLiteral("Vale Dourado - Serra Azul do Sul - BR");
    }
    lines << QStringLiteral("CGC 012345678901234567  IE 012345678-901");
    if (has(BlankAfterCgc))
        lines << blank;
    lines << QStringLiteral("== 13:45 ===============================");
    if (has(BlankBeforeTitle))
        lines << blank;
    lines << QStringLiteral("              CUPOM FISCAL              ");
    if (has(BlankAfterTitle))
        lines << blank;
    if (has(FreeLinesAfterTitle)) {
        lines << QStringLiteral(" Estas linhas são geralmente usadas para")
              << QStringLiteral("informar o formato da impressão de itens");
    }
    return lines;
}

QString decimalText(int32_t mask) {
    return QString::number(mask);
}

QString hexText(int32_t mask) {
    // Mask 5 gives "05"; the cast to unsigned keeps a minus sign out of the text.
    return QStringLiteral("%1").arg(uint32_t(mask), 2, 16, QChar(u'0')).toUpper();
}

} // namespace headerlayout
