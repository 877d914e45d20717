#pragma once
// Laid-out pages: positioned, resolved items in millimetres from the page's
// top-left corner. Produced once by Document::layOut and painted by any device.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace report {

struct PageItem {
    enum class Kind { Text, Image, Line, Rectangle, Ellipse };
    Kind kind = Kind::Text;
    QRectF rect;  // mm; a line runs from rect.topLeft() to rect.bottomRight()
    QString text;  // one line of text
    int font = 0;  // index into Layout::fonts
    int alignment = 0;  // Qt::Alignment flags
    QColor color = Qt::black;  // text or pen
    QColor fill;  // shapes; invalid: no fill
    double penWidth = 0.2;  // mm
    int image = -1;  // index into Layout::images
    QString element;  // name of the element it comes from
};

struct Page {
    QSizeF size;  // mm, as printed (landscape already turned)
    std::vector<PageItem> items;

    QStringList texts() const;
    // Items of an element, or with a text, in page order.
    std::vector<const PageItem*> byElement(const QString& name) const;
    const PageItem* findText(const QString& text) const;
};

struct Layout {
    std::vector<Page> pages;
    std::vector<QFont> fonts;
    std::vector<QImage> images;  // each picture once, however often it prints
    QString title;
    bool landscape = false;

    int pageCount() const { return int(pages.size()); }
    const QImage& imageOf(const PageItem& item) const;
    // Pages (1-based) on which a text appears.
    std::vector<int> pagesWithText(const QString& text) const;
};

}  // namespace report
