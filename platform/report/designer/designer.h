#pragma once
// The report designer window: the bands of a template with their labels,
// data fields (pipeline and column), lines and images placed in millimetres,
// the page, a live preview over the data the caller offers, and the template
// read from and written to a file. What happens to the template on closing is
// the caller's (OnCloseQuery).

#include <report/document.h>
#include <report/template_editor.h>

#include <ui/form.h>

#include <QStringList>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QSplitter;
class TComboBox;
class TCheckBox;
class TEdit;
class TLabel;

namespace report {

class PreviewWidget;

// Data the template may use: the pipeline's name and its columns.
struct DesignerPipeline {
    QString name;
    DataPipeline* pipeline = nullptr;
    QStringList fields;
};

class Designer : public TForm {
    Q_OBJECT
public:
    Designer(QWidget* owner, TemplateEditor& editor, std::vector<DesignerPipeline> pipelines);
    ~Designer() override;

    // "Salvar em arquivo" is offered.
    void setAllowSaveToFile(bool allow);
    TemplateEditor& editor() { return editor_; }

    TPanel* Panel_ToolBar;
    TSpeedButton *B_Rotulo, *B_Campo, *B_Linha, *B_Imagem, *B_Excluir, *B_AbrirArquivo, *B_SalvarArquivo, *B_Fechar;
    QTreeWidget* tvBandas;
    // The page.
    TEdit *edLargura, *edAltura, *edMargemEsquerda, *edMargemSuperior, *edMargemDireita, *edMargemInferior;
    TComboBox* cbFonteDados;  // the body's pipeline
    // The selected band and element.
    TEdit* edAlturaBanda;
    TLabel* lblTipo;
    TEdit *edNome, *edX, *edY, *edLarguraElemento, *edAlturaElemento, *edTexto, *edFormato;
    TComboBox *cbPipeline, *cbCampo, *cbAlinhamento;
    TCheckBox* chkNegrito;
    TSpeedButton* B_Aplicar;
    PreviewWidget* Preview;
    TLabel* lblErroPreview;

    // The selection (band and element index; -1: the band itself).
    QString selectedBand() const { return band_; }
    int selectedElement() const { return element_; }
    void select(const QString& band, int element = -1);
    // Adds an element of the kind to the selected band and selects it.
    int addElement(const QString& kind);
    // The edits into the template (page, band, element), then the preview.
    void applyProperties();
    void deleteSelected();
    // Lays the template out over the data; the error, if any, is shown.
    void refreshPreview();
    QString previewError() const { return previewError_; }

    bool saveToFile(const QString& fileName);
    bool loadFromFile(const QString& fileName);

    void B_AbrirArquivoClick(QObject* Sender);
    void B_SalvarArquivoClick(QObject* Sender);
    void B_ImagemClick(QObject* Sender);

private:
    void buildTree();
    void showSelection();
    void showPage();
    void fillFields();
    QTreeWidgetItem* itemOf(const QString& band, int element) const;

    TemplateEditor& editor_;
    std::vector<DesignerPipeline> pipelines_;
    QString band_ = QStringLiteral("detail");
    int element_ = -1;
    QString previewError_;
    bool filling_ = false;
};

}  // namespace report
