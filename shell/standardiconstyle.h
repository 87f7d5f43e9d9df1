#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <map>

// The program's style: the platform's own, with its standard icons (the OK and Cancel glyphs of
// the dialogs' buttons, the pictures of the tools, the menu bar's extension arrow) made once per
// kind and shared by every window. Qt's own icons are read from its PNG files only when first
// painted, so that start-up decodes no picture that no window shows and loads no image format
// plugin; an icon theme of the desktop that has the icon still gives it, as it would to Qt.
class StandardIconStyle : public QProxyStyle {
public:
    // Takes the style over, as the base of this one.
    explicit StandardIconStyle(QStyle* base);
    QIcon standardIcon(StandardPixmap kind, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    QIcon makeIcon(StandardPixmap kind) const;

    mutable std::map<StandardPixmap, QIcon> m_icons;
};
