#pragma once
// The common report frames: A4 portrait in millimetres, titled "Visualização",
// printed also when empty; a page header with the company logo and the title,
// a page footer with the product's name, the time of printing and the page
// number. Listings and other reports build on them.

#include <report/document.h>

#include <QObject>

#include <memory>

class TDataSet;

namespace report {
class DataSetPipeline;
}

namespace fw {

class RelatorioFrame : public QObject {
    Q_OBJECT
public:
    ~RelatorioFrame() override;

    report::Document QuickRep1;
    report::Element* QRImage1;  // the logo; its picture is the company's once printed
    report::Element* QRLabel1;  // the title, right-aligned
    report::Element* QRLabelProduto;
    report::Element* QRLabelEmissao;
    report::Element* QRSysData1;  // date and time of printing
    report::Element* QRLabelPagina;
    report::Element* QRSysData2;  // page number
    int QRImage1Tag = 0;  // 1 once the company's logo was copied in

    // The band width available to the columns (the printable width).
    double BandWidth() const { return QuickRep1.page.printableWidth(); }
    bool Landscape() const { return QuickRep1.page.orientation == report::Orientation::Landscape; }
    // Turns the page and moves the footer's time and page number along.
    void TurnLandscape();

    // Reads the report's rows from a dataset (its cursor comes back where it was).
    void setDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return dataSet_; }

    // Lays the report out (the dataset's controls held still meanwhile).
    report::Layout LayOut();
    // Lays the report out and shows it in the framework's preview (generation 5
    // offers to save it as PDF). True when it reached a printer or a PDF file.
    bool Preview();

protected:
    RelatorioFrame(QObject* owner, bool logoBeforeHeader);
    void CarregaLogotipo();

private:
    bool geracao5_;
    TDataSet* dataSet_ = nullptr;
    std::unique_ptr<report::DataSetPipeline> pipeline_;
};

}  // namespace fw

class TF_Relatorio_Default5 : public fw::RelatorioFrame {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject* owner = nullptr);
};

class TF_Relatorio_Default : public fw::RelatorioFrame {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject* owner = nullptr);
};

// Grid pixels as report millimetres (the screen's 96 dots an inch).
constexpr double PixelsToMm(double pixels) { return pixels * 25.4 / 96.0; }
