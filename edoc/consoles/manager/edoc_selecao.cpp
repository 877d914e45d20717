// The documents the user ticks, the selection the operations read, the check
// before a send or a resolve, and the progress log.
#include "edoc/consoles/manager/edoc.h"

#include "edoc/consoles/shared/aba_nfse.h"

#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/painel_console.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>


namespace {

constexpr int kMaximoEnvio = 50;

// Re-enables a dataset's controls however the loop ends.
struct ControlesDesligados {
    TQuery* q;
    explicit ControlesDesligados(TQuery* d) : q(d) { q->DisableControls(); }
    ~ControlesDesligados() { q->EnableControls(); }
};

void marca(TQuery* q, const char* chave, const QVariant& id, int valor) {
    if (!q->Locate(chave, id)) return;
    q->Edit();
    q->FieldByName("SEL")->setValue(valor);
    q->Post();
}

}  // namespace

TcxGridDBTableView* TF_eDoc::gridAtiva(TcxGridDBTableView* view) const {
    const TTabSheet* ativa = PageControl1->ActivePage();
    if (ativa == TabSheetNFe) return nullptr;
    if (ativa == TabSheetOrdemCompra) return DBTVOrdemCompra;
    if (ativa == TabSheetRomaneio) return DBTVRomaneio;
    return view;
}

// Rows are found by their id: an order's entry and return notes may share a number.
void TF_eDoc::marcar(TQuery* q, TcxGridDBTableView* view, int valor, bool romaneio, const char* chave) {
    if (!q->Active()) return;
    q->Close();
    q->Open();
    q->First();
    view->applyView();
    std::unique_ptr<ControlesDesligados> desligados;
    if (romaneio) desligados = std::make_unique<ControlesDesligados>(q);
    QVariantList ids;
    for (int row : view->ViewRows()) ids << view->Control()->table()->RowValue(row, QLatin1String(chave));
    qsizetype quantos = ids.size();
    if (romaneio && valor == 1 && ids.size() > kMaximoEnvio &&
        Application.MessageBox(QString::fromUtf8("Deseja selecionar apenas as 50 primeiras NFe´s ?"),
                               QString::fromUtf8("Atenção"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("SEL")->setValue(0);
            q->Post();
        }
        quantos = kMaximoEnvio;
    }
    for (qsizetype i = 0; i < quantos; ++i) marca(q, chave, ids[i], valor);
}

void TF_eDoc::inverter(TQuery* q, TcxGridDBTableView* view, bool romaneio, const char* chave) {
    if (!q->Active()) return;
    std::unique_ptr<ControlesDesligados> desligados;
    if (romaneio) desligados = std::make_unique<ControlesDesligados>(q);
    QVariantList ids;
    for (int row : view->ViewRows()) ids << view->Control()->table()->RowValue(row, QLatin1String(chave));
    for (const QVariant& id : ids) {
        if (!q->Locate(chave, id)) continue;
        const int novo = q->FieldByName("SEL")->AsString() == u"1" ? 0 : 1;
        q->Edit();
        q->FieldByName("SEL")->setValue(novo);
        q->Post();
    }
}

void TF_eDoc::b_SelecionarTodosClick(QObject*) {
    if (abaMDFeAtiva())
        marcarSelecaoMDFe(1);
    else if (abaNFSeAtiva())
        abaNFSe().marcarSelecaoNFSe(1);
    else if (TabSheetOrdemCompra->TabVisible())
        marcar(Q_OrdemCompra, DBTVOrdemCompra, 1, false);
    else if (TabSheetRomaneio->TabVisible())
        marcar(Q_Romaneio, DBTVRomaneio, 1, true);
    else if (TabSheetViagem->TabVisible())
        marcar(Q_Viagem, cxGridDBTViagem, 1, false, "ID_CTE");
    else if (TabSheetCTe->TabVisible())
        marcar(Q_Cte, cxGridDBTCTeAvulso, 1, false, "ID_CTE");
}

void TF_eDoc::b_DesmarcarTodosClick(QObject*) {
    if (abaMDFeAtiva())
        marcarSelecaoMDFe(0);
    else if (abaNFSeAtiva())
        abaNFSe().marcarSelecaoNFSe(0);
    else if (TabSheetOrdemCompra->TabVisible())
        marcar(Q_OrdemCompra, DBTVOrdemCompra, 0, false);
    else if (TabSheetRomaneio->TabVisible())
        marcar(Q_Romaneio, DBTVRomaneio, 0, true);
    else if (TabSheetViagem->TabVisible())
        marcar(Q_Viagem, cxGridDBTViagem, 0, false, "ID_CTE");
    else if (TabSheetCTe->TabVisible())
        marcar(Q_Cte, cxGridDBTCTeAvulso, 0, false, "ID_CTE");
}

void TF_eDoc::b_InverterSelecaoClick(QObject*) {
    if (abaMDFeAtiva())
        inverterSelecaoMDFe();
    else if (abaNFSeAtiva())
        abaNFSe().inverterSelecaoNFSe();
    else if (TabSheetOrdemCompra->TabVisible())
        inverter(Q_OrdemCompra, DBTVOrdemCompra, false);
    else if (TabSheetRomaneio->TabVisible())
        inverter(Q_Romaneio, DBTVRomaneio, true);
    else if (TabSheetViagem->TabVisible())
        inverter(Q_Viagem, cxGridDBTViagem, false, "ID_CTE");
    else if (TabSheetCTe->TabVisible())
        inverter(Q_Cte, cxGridDBTCTeAvulso, false, "ID_CTE");
}

TQuery* TF_eDoc::selecionarNFe() {
    // The NFS-e tab keeps its list's key.
    if (abaNFSeAtiva()) return selecionarNFSe();
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    const TTabSheet* ativa = PageControl1->ActivePage();
    // The ticked rows the grid shows, in its order.
    auto marcados = [&](TcxGridDBTableView* view, bool romaneio) {
        if (!view->DataSource() || !view->DataSource()->DataSet() || !view->DataSource()->DataSet()->Active()) return;
        ui::DataGrid* t = view->Control()->table();
        for (int row : view->ViewRows()) {
            if (t->RowValue(row, "SEL").toString() != u"1") continue;
            InsereClausulaIn(1, t->RowValue(row, "ID_NOTA_FISCAL").toInt());
            if (romaneio && t->RowValue(row, "REENTREGA").toString() == u"Sim") ++V_QtdeReentradaSelecionado;
        }
    };
    if (ativa == TabSheetNFe) {
        // The list takes the id as an Integer, as the grids' rows give it.
        if (Q_NFe->Active() && !Q_NFe->IsEmpty())
            InsereClausulaIn(1, int(Q_NFe->FieldByName("ID_NOTA_FISCAL")->AsInteger()));
    } else if (ativa == TabSheetOrdemCompra) {
        marcados(DBTVOrdemCompra, false);
    } else if (ativa == TabSheetRomaneio) {
        V_QtdeReentradaSelecionado = 0;
        marcados(DBTVRomaneio, true);
    }
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

bool TF_eDoc::validarSelecaoOperacao(const QString& operacao) {
    bool ok = true;
    if (!Q_NFeSelecionada->Active() || Q_NFeSelecionada->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "), mtWarning, mbOK);
        ok = false;
    }
    const int n = Q_NFeSelecionada->Active() ? Q_NFeSelecionada->RecordCount() : 0;
    if (operacao == u"E" && n > kMaximoEnvio) {
        MessageDlg(QString::fromUtf8("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"), mtWarning, mbOK);
        return false;
    }
    const QString exigida = operacao == u"E" ? QStringLiteral("D") : QStringLiteral("P");
    bool fora = false;
    if (Q_NFeSelecionada->Active())
        for (Q_NFeSelecionada->First(); !Q_NFeSelecionada->Eof(); Q_NFeSelecionada->Next())
            fora = fora || Q_NFeSelecionada->FieldByName("SITUACAO")->AsString() != exigida;
    if (Q_NFeSelecionada->Active()) Q_NFeSelecionada->First();
    if (fora) {
        MessageDlg(operacao == u"E" ? QString::fromUtf8("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o "
                                                        "botão resolver caso tenha NFe em Processamento.")
                                    : QString::fromUtf8("Atenção! Somente é permitido resolver NFe em Processamento!\r"
                                                        "Utilize o botão enviar caso tenha NFe em Digitação."),
                   mtWarning, mbOK);
        ok = false;
    }
    if (operacao == u"E" && comboModo->currentIndex() > 0 && ComboBoxMotivoContingencia->currentText().trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("Atenção! Informe o motivo da Contingência para prosseguir! "), mtWarning, mbOK);
        ok = false;
    }
    return ok;
}

void TF_eDoc::remarcarSelecao(TQuery* selecao) {
    try {
        TQuery* atual = datasetAtual();
        if (!atual || !selecao || !selecao->Active()) return;
        atual->Close();
        atual->Open();
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            if (!atual->Locate("ID_NOTA_FISCAL", selecao->FieldByName("ID_NOTA_FISCAL")->Value())) continue;
            atual->Edit();
            atual->FieldByName("SEL")->setValue(1);
            atual->Post();
            if (PageControl1->ActivePage() == TabSheetNFe && atual->FieldByName("SITUACAO")->AsString() == u"C")
                GroupCancelamento->setVisible(true);
        }
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clBlack);
    }
}

void TF_eDoc::exibirLog(const QString& texto, const QColor& cor) {
    // Input waits meanwhile, and closing is refused while an operation runs.
    edoc::exibirLinhaLog(RichProgresso, texto, cor);
}

void TF_eDoc::exibirRetorno(const TRetornoManager& r, const QString& tipo) {
    const QString curta = tipo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : ") + r.descricaoRetorno;
    const QString longa = tipo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : Código ") +
                          r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    const QString& f = r.descricaoFormaEmissao;
    if ((r.situacao == u"P" && (f == u"FS-DA" || f == u"DPEC" || f == u"SCAN" || f == u"EPEC")) || r.situacao == u"C")
        exibirLog(curta, clGreen);
    else if (r.situacao == u"P" || r.situacao == u"D" || r.situacao == u"G")
        exibirLog(longa, clRed);
    else if (r.situacao != u"A")
        exibirLog(longa, clBlack);
    else
        exibirLog(curta, clGreen);
}
