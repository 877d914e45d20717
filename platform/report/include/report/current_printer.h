#pragma once
// The application's printer object: the printer later print jobs go to, with
// its device mode (the paper form chosen for it), and the paper forms each
// printer knows, as the print spooler keeps them for every program of the
// computer. Sizes of forms are in thousandths of a millimetre.

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPrinter;

namespace report {

struct PaperForm {
    QString name;
    int width = 0;  // 1/1000 mm
    int height = 0;
};

// What a job on the printer is set to.
struct DeviceMode {
    bool formNameSet = false;
    QString formName;  // at most 31 characters
    bool paperSizeSet = false;
    int paperSize = 0;  // the form's position (1-based) in the printer's list
};

// The longest form name a device mode holds.
inline constexpr int kFormNameMax = 31;

class CurrentPrinter {
public:
    // The installed printers (the system's, unless a test set others).
    QStringList printers() const;
    void setInstalledPrinters(std::optional<QStringList> names);

    // The selected printer; an empty device when none is installed.
    QString device() const;
    QString driver() const { return driver_; }
    QString port() const { return port_; }
    const std::optional<DeviceMode>& deviceMode() const { return mode_; }
    // Selects a printer with its device mode (nullopt: the printer's own).
    void setPrinter(const QString& device, const QString& driver, const QString& port,
                    std::optional<DeviceMode> mode);

    // The spooler's side. A printer that is not installed cannot be opened.
    bool canOpen(const QString& device) const;
    std::vector<PaperForm> forms(const QString& device) const;
    // False when the printer has no form of that name.
    bool deleteForm(const QString& device, const QString& name);
    // Adds the form at the end of the printer's list; throws report::Error
    // with the system's message for a name that is empty or too long, or an
    // empty size.
    void addForm(const QString& device, const PaperForm& form);

    // The paper of the selected printer's device mode, in millimetres; none
    // when no form is chosen or the form is unknown to the printer.
    std::optional<QSizeF> paperSize() const;
    // Points a job's printer at the selected one (an output file stays an
    // output file) and gives it the chosen paper.
    void setUp(QPrinter& printer) const;

    // Back to the system's printers and forms (tests).
    void reset();

private:
    std::optional<QStringList> installed_;
    QString device_, driver_, port_;
    bool selected_ = false;
    std::optional<DeviceMode> mode_;
    std::vector<std::pair<QString, std::vector<PaperForm>>> forms_;
    std::vector<PaperForm>& formsOf(const QString& device);
};

CurrentPrinter& currentPrinter();

}  // namespace report
