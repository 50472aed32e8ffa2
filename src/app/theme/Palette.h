#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The fixed colours that do not follow the theme.
namespace Brand {
inline const QColor navy{0x00, 0x36, 0x7C};
inline const QColor navyDeep{0x00, 0x23, 0x55};
inline const QColor navyLit{0x0A, 0x4F, 0x9E};
inline const QColor cyan{0x30, 0xBE, 0xF0};
inline const QColor turquoise{0x00, 0xB4, 0xAC};
inline const QColor darkPage{0x04, 0x18, 0x2F};
inline const QColor whatsapp{0x25, 0xD3, 0x66};
} // namespace Brand

// The design tokens of one appearance. Gradients are given by their stops
// (start = leading or top). Views read every colour, radius and gradient
// from the current palette; none is written into a view.
class Palette
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor page MEMBER page CONSTANT)
    Q_PROPERTY(QColor elevated MEMBER elevated CONSTANT)
    Q_PROPERTY(QColor band MEMBER band CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor glass MEMBER glass CONSTANT)
    Q_PROPERTY(QColor line MEMBER line CONSTANT)
    Q_PROPERTY(QColor lineStrong MEMBER lineStrong CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor textSoft MEMBER textSoft CONSTANT)
    Q_PROPERTY(QColor muted MEMBER muted CONSTANT)
    Q_PROPERTY(QColor cyanText MEMBER cyanText CONSTANT)
    Q_PROPERTY(QColor turqText MEMBER turqText CONSTANT)
    Q_PROPERTY(QColor chip MEMBER chip CONSTANT)
    Q_PROPERTY(QColor sale MEMBER sale CONSTANT)
    Q_PROPERTY(QColor buttonFillStart MEMBER buttonFillStart CONSTANT)
    Q_PROPERTY(QColor buttonFillEnd MEMBER buttonFillEnd CONSTANT)
    Q_PROPERTY(QColor buttonText MEMBER buttonText CONSTANT)
    Q_PROPERTY(QColor heroVeilTop MEMBER heroVeilTop CONSTANT)
    Q_PROPERTY(QColor heroVeilMiddle MEMBER heroVeilMiddle CONSTANT)
    Q_PROPERTY(QColor heroVeilBottom MEMBER heroVeilBottom CONSTANT)
    Q_PROPERTY(qreal radiusSm MEMBER radiusSm CONSTANT)
    Q_PROPERTY(qreal radiusMd MEMBER radiusMd CONSTANT)
    Q_PROPERTY(qreal radiusLg MEMBER radiusLg CONSTANT)
    Q_PROPERTY(bool isDark MEMBER isDark CONSTANT)

public:
    QColor page, elevated, band, card, glass, line, lineStrong, text, textSoft, muted, cyanText, turqText, chip, sale;
    QColor buttonFillStart, buttonFillEnd, buttonText;
    QColor heroVeilTop, heroVeilMiddle, heroVeilBottom;
    qreal radiusSm = 0, radiusMd = 0, radiusLg = 0;
    bool isDark = false;

    static const Palette &dark();
    static const Palette &light();

    bool operator==(const Palette &) const = default;
};

} // namespace tavelin::app
