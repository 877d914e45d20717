/*
 * Linear searches over a layout's pages and items, by text or by element name, plus the lookup of
 * an item's image.
 */
#include "report/page.h"

namespace report {

QStringList Page::texts() const {
    QStringList out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text) out << item.text;
    return out;
}

// The pointers refer into items, so they hold only until that container changes.
std::vector<const PageItem*> Page::byElement(const QString& name) const {
    std::vector<const PageItem*> out;
    for (const PageItem& item : items)
        if (item.element == name) out.push_back(&item);
    return out;
}

const PageItem* Page::findText(const QString& text) const {
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text && item.text == text) return &item;
    return nullptr;
}

// A negative index or one past the end yields a shared empty image, static so that the returned
// reference stays valid.
const QImage& Layout::imageOf(const PageItem& item) const {
    static const QImage none;
    return item.image >= 0 && size_t(item.image) < images.size() ? images[size_t(item.image)] : none;
}

std::vector<int> Layout::pagesWithText(const QString& text) const {
    std::vector<int> out;
    // Page numbers count from 1: a match in pages[0] is reported as 1.
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].findText(text)) out.push_back(int(i) + 1);
    return out;
}

}  // namespace report
