/*
 * Keeps the selected printer, its device mode and a list of paper forms per printer in one shared
 * object. The mode names a form or gives its position, and that is looked up in the list of the
 * printer device() settles on, so selection, mode and form lists together decide the paper. setUp
 * then carries printer and paper over to a print job. Form lists live only in memory and start
 * from a standard set.
 */
#include "report/current_printer.h"
#include "report/pipeline.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

// The forms a printer starts with.
std::vector<PaperForm> standardForms() {
    return {{QStringLiteral("Letter"), 215900, 279400},
            {QStringLiteral("Legal"), 215900, 355600},
            {QStringLiteral("A4"), 210000, 297000},
            {QStringLiteral("A5"), 148000, 210000},
            {QStringLiteral("Envelope #10"), 104775, 241300}};
}

}  // namespace

QStringList CurrentPrinter::printers() const {
    return installed_ ? *installed_ : QPrinterInfo::availablePrinterNames();
}

void CurrentPrinter::setInstalledPrinters(std::optional<QStringList> names) {
    installed_ = std::move(names);
    selected_ = false;
    mode_.reset();
}

// A selection counts only while its printer is still listed; otherwise the system's default is
// used if listed, else the first name.
QString CurrentPrinter::device() const {
    const QStringList all = printers();
    if (selected_ && all.contains(device_)) return device_;
    if (all.isEmpty()) return {};
    const QString standard = installed_ ? QString() : QPrinterInfo::defaultPrinterName();
    return all.contains(standard) ? standard : all.first();
}

void CurrentPrinter::setPrinter(const QString& device, const QString& driver, const QString& port,
                                std::optional<DeviceMode> mode) {
    device_ = device;
    driver_ = driver;
    port_ = port;
    mode_ = std::move(mode);
    selected_ = true;
}

bool CurrentPrinter::canOpen(const QString& device) const { return !device.isEmpty() && printers().contains(device); }

// Stores the standard forms on first use so that edits persist. The reference lasts only until
// another printer's list is added, which may move the vector's contents.
std::vector<PaperForm>& CurrentPrinter::formsOf(const QString& device) {
    for (auto& [name, list] : forms_)
        if (name == device) return list;
    forms_.emplace_back(device, standardForms());
    return forms_.back().second;
}

std::vector<PaperForm> CurrentPrinter::forms(const QString& device) const {
    for (const auto& [name, list] : forms_)
        if (name == device) return list;
    return standardForms();
}

bool CurrentPrinter::deleteForm(const QString& device, const QString& name) {
    auto& list = formsOf(device);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->name == name) {
            // Later forms move up one position: with Letter gone from the standard list, position
            // 2 means A4 instead of Legal.
            list.erase(it);
            return true;
        }
    }
    return false;
}

void CurrentPrinter::addForm(const QString& device, const PaperForm& form) {
    // Checked before formsOf, so a form refused here creates no list for the printer.
    if (form.name.isEmpty() || form.name.size() > kFormNameMax || form.width <= 0 || form.height <= 0)
        throw Error(QStringLiteral("O parâmetro está incorreto."));
    auto& list = formsOf(device);
    for (const PaperForm& f : list)
        if (f.name == form.name) throw Error(QStringLiteral("O formulário já existe nesta impressora."));
    list.push_back(form);
}

std::optional<QSizeF> CurrentPrinter::paperSize() const {
    if (!mode_) return std::nullopt;
    const QString d = device();
    if (d.isEmpty()) return std::nullopt;
    const std::vector<PaperForm> list = forms(d);
    const PaperForm* f = nullptr;
    // A set name takes precedence, and an unknown one yields no paper even if a position is also
    // set. By position, 3 in the standard list picks index 2, A4, giving 210 x 297 mm.
    if (mode_->formNameSet) {
        for (const PaperForm& p : list)
            if (p.name == mode_->formName) f = &p;
    } else if (mode_->paperSizeSet && mode_->paperSize >= 1 && mode_->paperSize <= int(list.size())) {
        f = &list[size_t(mode_->paperSize - 1)];
    }
    if (!f) return std::nullopt;
    return QSizeF(f->width / 1000.0, f->height / 1000.0);
}

void CurrentPrinter::setUp(QPrinter& printer) const {
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QString d = device();
        // Asks the system itself, as names given to setInstalledPrinters may not exist for Qt.
        if (!d.isEmpty() && QPrinterInfo::availablePrinterNames().contains(d)) printer.setPrinterName(d);
    }
    if (const auto size = paperSize()) {
        const QString name = mode_ && mode_->formNameSet ? mode_->formName : QString();
        // Replaces the job's whole page layout, orientation and margins included. ExactMatch keeps
        // Qt from swapping in a standard size that is merely close.
        printer.setPageLayout(QPageLayout(QPageSize(*size, QPageSize::Millimeter, name, QPageSize::ExactMatch),
                                          QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    }
}

void CurrentPrinter::reset() {
    installed_.reset();
    device_.clear();
    driver_.clear();
    port_.clear();
    selected_ = false;
    mode_.reset();
    forms_.clear();
}

CurrentPrinter& currentPrinter() {
    static CurrentPrinter printer;
    return printer;
}

}  // namespace report
