/*
 * Edits one invoice layout's description and opens the report designer on its template. The button
 * first saves a pending row, then loads the stored template and opens three sample queries wrapped
 * as pipelines, which the designer uses until it closes. On closing, a changed template can be
 * written back through ppQ_Reports, the same query that loaded it, so that query has to stay open
 * in between. CurrentReport and the pipelines are shared by these steps and made anew on each
 * opening.
 */
#include "edoc/prints/layouts/layout_nota_fiscal_detalhe.h"

#include "edoc/prints/layouts/dados_nota_layout.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"

#include <data/data.h>
#include <designer/designer.h>
#include <report/dataset_pipeline.h>
#include <report/template_editor.h>
#include <ui/consts.h>
#include <ui/dbcontrols.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QGridLayout>

namespace {

// The order matters: AtualizaQuerysReport fills the names by index, 0 for the note, 1 for its
// items and 2 for the receipt.
const char* const kPipelines[] = {"RBpp_NotaFiscal", "RBpp_ItemNota", "RBpp_Imprime_Comprovante_Retencao"};

TQuery* consulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

TDataSource* fonte(QObject* dono, const char* nome, TDataSet* d) {
    auto* ds = new TDataSource(dono);
    ds->setObjectName(QLatin1String(nome));
    ds->setDataSet(d);
    return ds;
}

// A value of the database for the designer's sample data; Null when none.
QVariant amostra(const QString& sql, const QVariant& layout) {
    TQuery q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().setText(sql);
    if (TParam* p = q.Params().FindParam(QStringLiteral("LAYOUT"))) p->setValue(layout);
    q.Open();
    // A MAX over no rows still returns one row, holding null, so the callers test the value and
    // not the row.
    return q.Eof() ? QVariant() : q.Fields(0)->Value();
}

}  // namespace

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_LayoutNotaFiscalDetalhe");
    setCaption(QStringLiteral("Detalhes Layout Nota Fiscal"));
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* g = new QGridLayout(body);
    g->setContentsMargins(10, 8, 10, 10);
    DBTextCodigo = fw::dbEdit(body, "DBTextCodigo", DS_MainTable, "ID_LAYOUT_NOTA_FISCAL", 80);
    DBTextCodigo->setReadOnly(true);
    DBTextCodigo->setTabStop(false);
    DBTextCodigo->setColor(clBtnFace);
    DBEditDescricao = fw::dbEdit(body, "DBEditDescricao", DS_MainTable, "DESCRICAO");
    B_AbrirArquivo = new TBitBtn(body, QStringLiteral("A&brir Arquivo"));
    B_AbrirArquivo->setObjectName("B_AbrirArquivo");
    g->addWidget(fw::label(body, "Label1", "Código"), 0, 0);
    g->addWidget(DBTextCodigo, 0, 1, Qt::AlignLeft);
    g->addWidget(fw::label(body, "Label2", "Descrição"), 1, 0);
    g->addWidget(DBEditDescricao, 1, 1);
    g->addWidget(B_AbrirArquivo, 2, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    g->setRowStretch(3, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    FirstTabField = DBEditDescricao;

    Q_NotaFiscal = consulta(this, "Q_NotaFiscal", {});
    DS_NotaFiscal = fonte(this, "DS_NotaFiscal", Q_NotaFiscal);
    Q_ItemNota = consulta(this, "Q_ItemNota", {});
    DS_ItemNota = fonte(this, "DS_ItemNota", Q_ItemNota);
    Q_Imprime_Comprovante_Retencao = consulta(this, "Q_Imprime_Comprovante_Retencao", QString::fromUtf8(edoc::sqlComprovanteRetencaoIva()));
    DS_Imprime_Comprovante_Retencao = fonte(this, "DS_Imprime_Comprovante_Retencao", Q_Imprime_Comprovante_Retencao);
    // Finds the row by description, not by code, so the description has to be stored before the
    // designer opens.
    ppQ_Reports = consulta(this, "ppQ_Reports",
                           QStringLiteral("SELECT /*9038*/ L.* FROM KARVO_FIS.LAYOUT_NOTA_FISCAL L WHERE L.DESCRICAO = :NOME"));
    ppQ_Reports->setCachedUpdates(true);
    ppUpd_Reports = new TUpdateSQL(this);
    ppUpd_Reports->setObjectName("ppUpd_Reports");
    // Only LAYOUT is written, by the original key, which leaves the description out of a template
    // save.
    ppUpd_Reports->ModifySQL().setText(
        "UPDATE KARVO_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :LAYOUT WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    ppQ_Reports->setUpdateObject(ppUpd_Reports);

    TsiLang* t = fw::translator(this, "siLang_F_LayoutNotaFiscalDetalhe");
    t->Caption(objectName(), QStringLiteral("Detalhes Layout Nota Fiscal"), QStringLiteral("Detalles Diseño Nota Fiscal"),
               QStringLiteral("Invoice Layout Details"));
    t->Caption("Label1", QStringLiteral("Código"), QStringLiteral("Código"), QStringLiteral("Code"));
    t->Caption("Label2", QStringLiteral("Descrição"), QStringLiteral("Descripción"), QStringLiteral("Description"));
    t->Caption("B_AbrirArquivo", QStringLiteral("A&brir Arquivo"), QStringLiteral("A&brir Archivo"), QStringLiteral("O&pen File"));

    B_AbrirArquivo->OnClick = [this](QObject* s) { B_AbrirArquivoClick(s); };
    resize(520, 170);
}

// The pipelines refer to queries this form owns, so they are dropped before the queries are
// destroyed with it.
TF_LayoutNotaFiscalDetalhe::~TF_LayoutNotaFiscalDetalhe() { DestroiFonteDados(); }

// Compares names without regard to case, which a lookup by hash key would not do, hence the scan.
// The pointer is borrowed and valid only until DestroiFonteDados; an unknown name gives null.
report::DataSetPipeline* TF_LayoutNotaFiscalDetalhe::pipeline(const QString& nome) const {
    for (auto it = pipelines_.cbegin(); it != pipelines_.cend(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0) return it.value().get();
    return nullptr;
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick(QObject*) {
    TDataSet* linha = DS_MainTable->DataSet();
    if (!linha) return;
    ExecutaOnExit();
    // Checked before the row is saved: a layout without a description
    // cannot be stored.
    if (linha->FieldByName("DESCRICAO")->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"), mtError, mbOK);
        return;
    }
    // The template is looked up by the stored description, so a new or changed row is saved first.
    // Edit then puts the row back in edit state, so that the form can go on changing it.
    if (linha->State() == dsEdit || linha->State() == dsInsert) {
        Grava();
        linha->Edit();
    }
    CarregaRelatorio();
    std::vector<report::DesignerPipeline> dados;
    // CarregaRelatorio has just put all three names in pipelines_, so the lookups here do not give
    // null.
    for (const char* nome : kPipelines) {
        report::DataSetPipeline* p = pipeline(QLatin1String(nome));
        QStringList campos;
        for (int i = 0; i < p->dataSet().FieldCount(); ++i) campos << p->dataSet().Fields(i)->FieldName();
        dados.push_back({QLatin1String(nome), p, campos});
    }
    auto* designer = new report::Designer(this, *CurrentReport, std::move(dados));
    designer->setCaption(QStringLiteral("Gerador de Relatórios"));
    designer->setAllowSaveToFile(true);
    designer->setWindowState(Qt::WindowMaximized);
    designer->OnCloseQuery = [this](QObject* s, bool& pode) { RB_DesignerCloseQuery(s, pode); };
    RB_Designer = designer;
    // Frees the designer on every way out, including an exception from ShowModal. It works on
    // *CurrentReport and the pipelines, so it must be gone before the next opening replaces them.
    struct Libera {
        TF_LayoutNotaFiscalDetalhe* f;
        ~Libera() {
            f->RB_Designer->Free();
            f->RB_Designer = nullptr;
        }
    } libera{this};
    RB_Designer->ShowModal();
}

void TF_LayoutNotaFiscalDetalhe::CarregaRelatorio() {
    // A blank template comes first: it is what remains when the row is missing, LAYOUT is empty or
    // the stored text cannot be read.
    CurrentReport = std::make_unique<report::TemplateEditor>();
    DestroiFonteDados();
    AtualizaQuerysReport();
    const QString descricao = DS_MainTable->DataSet()->FieldByName("DESCRICAO")->AsString();
    ppQ_Reports->Close();
    ppQ_Reports->ParamByName("NOME")->setAsString(descricao);
    ppQ_Reports->Open();
    const QString modelo = ppQ_Reports->Eof() ? QString() : ppQ_Reports->FieldByName("LAYOUT")->AsString();
    if (modelo.isEmpty()) return;
    try {
        // When the constructor throws, the assignment never happens and the blank template stays
        // in place.
        CurrentReport = std::make_unique<report::TemplateEditor>(modelo.toUtf8());
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("O modelo gravado neste layout não está no formato do Gerador de Relatórios. "
                                  "Abre-se um modelo vazio; o gravado só é substituído se as alterações forem salvas."),
                   mtWarning, mbOK);
    }
}

void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport() {
    // The console's note and items, on a note printed with this layout (or
    // the latest note) for the preview; a receipt of a company whose receipts
    // print on it (or the latest receipt).
    Q_NotaFiscal->Close();
    Q_ItemNota->Close();
    Q_Imprime_Comprovante_Retencao->Close();
    Q_NotaFiscal->SQL().setText(QString::fromUtf8(edoc::sqlNotaFiscalLayout()));
    Q_ItemNota->SQL().setText(QString::fromUtf8(edoc::sqlItemNotaLayout()));
    const QVariant layout = DS_MainTable->DataSet()->FieldByName("ID_LAYOUT_NOTA_FISCAL")->Value();
    // The category is looked up in one of two tables: TIPO_DOCUMENTO 1 goes to CATEGORIA_PEDIDO
    // and 0 to CATEGORIA_NOTA_ENTRADA. A null type counts as 1 through NVL. Of the matching notes
    // the highest id is taken.
    QVariant nota = amostra(QStringLiteral(
        "SELECT MAX(N.ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL N "
        " WHERE (NVL(N.TIPO_DOCUMENTO, 1) = 1 AND N.CATEGORIA IN (SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KARVO_VEN.CATEGORIA_PEDIDO WHERE ID_LAYOUT_NOTA_FISCAL = :LAYOUT))"
        "    OR (N.TIPO_DOCUMENTO = 0 AND N.CATEGORIA IN (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE ID_LAYOUT_NOTA_FISCAL = :LAYOUT))"),
                           layout);
    // A layout that no note uses yet falls back to the highest note id; on an empty table the
    // value stays null and is bound as such.
    if (nota.isNull()) nota = amostra(QStringLiteral("SELECT MAX(ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL"), layout);
    QVariant recibo = amostra(QStringLiteral(
        "SELECT MAX(C.ID_RELACIONAMENTO_RETENCAO_IVA) FROM KARVO_FIS.COMPROVANTE_RETENCAO_IVA C, KARVO_FIS.PARAMETRO_RETENCAO_IVA P"
        " WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND P.ID_LAYOUT_COMPROVANTE = :LAYOUT"), layout);
    if (recibo.isNull())
        recibo = amostra(QStringLiteral("SELECT MAX(ID_RELACIONAMENTO_RETENCAO_IVA) FROM KARVO_FIS.COMPROVANTE_RETENCAO_IVA"), layout);
    Q_NotaFiscal->ParamByName("id_nota_fiscal")->setValue(nota);
    Q_ItemNota->ParamByName("id_nota_fiscal")->setValue(nota);
    Q_Imprime_Comprovante_Retencao->ParamByName("ID_RELACIONAMENTO_RETENCAO_IVA")->setValue(recibo);
    // Opened before the designer is built, because B_AbrirArquivoClick takes the field names from
    // these datasets.
    for (TQuery* q : {Q_NotaFiscal, Q_ItemNota, Q_Imprime_Comprovante_Retencao}) q->Open();
    pipelines_.insert(QLatin1String(kPipelines[0]), std::make_shared<report::DataSetPipeline>(*Q_NotaFiscal));
    pipelines_.insert(QLatin1String(kPipelines[1]), std::make_shared<report::DataSetPipeline>(*Q_ItemNota));
    pipelines_.insert(QLatin1String(kPipelines[2]), std::make_shared<report::DataSetPipeline>(*Q_Imprime_Comprovante_Retencao));
}

void TF_LayoutNotaFiscalDetalhe::DestroiFonteDados() {
    for (const char* nome : kPipelines) pipelines_.remove(QLatin1String(nome));
}

void TF_LayoutNotaFiscalDetalhe::RB_DesignerCloseQuery(QObject*, bool& CanClose) {
    if (!CurrentReport || !CurrentReport->modified()) return;
    switch (MessageDlg(QStringLiteral("Deseja salvar as alterações?"), mtConfirmation, mbYes | mbNo | mbCancel)) {
    case mrYes:
        GravaModelo();
        // Reached only if GravaModelo did not throw; after a failure the template still counts as
        // modified.
        CurrentReport->setModified(false);
        break;
    case mrNo:
        break;
    // Cancel, or an answer other than yes or no, keeps the designer open.
    default:
        CanClose = false;
    }
}

// Works on the row CarregaRelatorio left open in ppQ_Reports; without one there is nothing to
// update, so it throws.
void TF_LayoutNotaFiscalDetalhe::GravaModelo() {
    if (ppQ_Reports->IsEmpty())
        throw std::runtime_error(
            "O layout não foi encontrado pela descrição; grave-o antes de salvar o modelo.");
    TDatabase* db = ppQ_Reports->Database();
    // Joins a transaction that is already open and then leaves commit and rollback to whoever
    // started it.
    const bool propria = !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        ppQ_Reports->Edit();
        ppQ_Reports->FieldByName("LAYOUT")->setAsString(QString::fromUtf8(CurrentReport->toJson()));
        ppQ_Reports->Post();
        // Post only reaches the cache; ApplyUpdates sends the row through ppUpd_Reports.
        ppQ_Reports->ApplyUpdates();
        if (propria) db->Commit();
        // The cached change is let go only after the commit, so a failing Commit still reaches
        // CancelUpdates below.
        ppQ_Reports->CommitUpdates();
    } catch (...) {
        // Rolls back only a transaction begun here, then drops the pending edit and passes the
        // error on.
        if (propria && db->InTransaction()) db->Rollback();
        ppQ_Reports->CancelUpdates();
        throw;
    }
}
