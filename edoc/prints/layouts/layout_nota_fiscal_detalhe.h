#pragma once
// "Detalhes Layout Nota Fiscal": a layout's code and description, and
// "A&brir Arquivo", the report designer ("Gerador de Relatórios") on the
// layout's template over the data a note prints with (the note, its items, an
// IVA withholding receipt), whose template is stored back into the row when
// the user says so on closing.

#include "framework/forms/detail_grid5.h"

#include <QHash>

#include <memory>

class TDataSource;
class TDBEdit;
class TQuery;
class TUpdateSQL;

namespace report {
class DataSetPipeline;
class Designer;
class TemplateEditor;
}  // namespace report

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscalDetalhe(QWidget* owner = nullptr);
    ~TF_LayoutNotaFiscalDetalhe() override;

    TDataSource* DS_MainTable;  // the list's
    TDBEdit* DBTextCodigo;
    TDBEdit* DBEditDescricao;
    TBitBtn* B_AbrirArquivo;

    TQuery* Q_NotaFiscal;
    TDataSource* DS_NotaFiscal;
    TQuery* Q_ItemNota;
    TDataSource* DS_ItemNota;
    TQuery* Q_Imprime_Comprovante_Retencao;
    TDataSource* DS_Imprime_Comprovante_Retencao;
    TQuery* ppQ_Reports;  // the layout row by its description
    TUpdateSQL* ppUpd_Reports;

    // The designer while it is shown, and the template it works on.
    report::Designer* RB_Designer = nullptr;
    std::unique_ptr<report::TemplateEditor> CurrentReport;

    void B_AbrirArquivoClick(QObject* Sender);
    // A new template, the data, and the row's template when it has one.
    void CarregaRelatorio();
    void AtualizaQuerysReport();
    void DestroiFonteDados();
    // The designer's closing: the question when the template changed.
    void RB_DesignerCloseQuery(QObject* Sender, bool& CanClose);
    // The template into the row found by the description, committed.
    void GravaModelo();
    report::DataSetPipeline* pipeline(const QString& nome) const;

private:
    QHash<QString, std::shared_ptr<report::DataSetPipeline>> pipelines_;
};
