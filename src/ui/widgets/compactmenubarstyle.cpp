/*
 * Caps the spacing of menu bar entries at ItemSpacing; a desktop style with a smaller value keeps
 * its own.
 */
#include "ui/widgets/compactmenubarstyle.h"

int CompactMenuBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                     const QWidget* widget) const {
    if (metric == PM_MenuBarItemSpacing)
        return qMin(ItemSpacing, QProxyStyle::pixelMetric(metric, option, widget));
    return QProxyStyle::pixelMetric(metric, option, widget);
}
