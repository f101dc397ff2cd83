#pragma once

#include <QProxyStyle>

// The menu bar's entries closer together than the desktop style puts them: the designed window
// is only as wide as the entries it was made for, and with the fonts a Linux desktop puts in
// place of the designed one, the last entry would otherwise end up behind the bar's overflow
// button. Everything else is drawn as the desktop style draws it.
class CompactMenuBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int ItemSpacing = 2;

    using QProxyStyle::QProxyStyle;

    [[nodiscard]] int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                                  const QWidget* widget = nullptr) const override;
};
