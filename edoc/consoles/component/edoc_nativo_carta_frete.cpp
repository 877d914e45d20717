// The component console's freight letters, their entry notes, the trip's
// fuelling orders and the ticks of its CT-e grids.
#include "edoc/consoles/shared/console_carta_frete.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/prints/cte_documents/impressao_documentos_cte.h"
#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <QSet>

#include <ui/controls.h>
#include <ui/dbgrid.h>

namespace {

// The tick column's change of a grid.
void aoMarcar(TDBGrid* grade, std::function<void()> acao) {
    // The match ignores case, so a column bound to sel or SEL is found either way. A grid without
    // such a column is left as it is, with no error. Each handler holds its own copy of the action
    // and drops the column it is handed.
    for (int i = 0; i < grade->Columns.Count(); ++i)
        if (TColumn* c = grade->Columns.Items(i); c->FieldName().compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0)
            c->OnEditValueChanged = [acao](TColumn*) { acao(); };
}

}  // namespace

// Call it after montarAbasCTe, which creates both grids: aoMarcar reads their columns at once, so
// the pointers and the SEL columns must exist by then.
void TF_eDoc_Nativo::ligarCartaFrete() {
    aoMarcar(cxGridDBTViagem, [this] { cxGridDBTViagemSelPropertiesEditValueChanged(cxGridDBTViagem); });
    aoMarcar(cxGridDBTCTeAvulso, [this] { cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(cxGridDBTCTeAvulso); });
}

// Passes the cartaFrete_ member along with the form; the three methods below all reach the letters
// through this one call.
edoc::CartaFrete& TF_eDoc_Nativo::cartaFrete() { return edoc::cartaFreteDoConsole(*this, cartaFrete_); }

void TF_eDoc_Nativo::imprimeCartaFrete(bool p_imprimir) { cartaFrete().imprimeCartaFrete(p_imprimir); }
void TF_eDoc_Nativo::previewAbastecimentoViagem(bool p_imprimir) { cartaFrete().previewAbastecimentoViagem(p_imprimir); }
void TF_eDoc_Nativo::geraNotaEntradaCartaFrete() { cartaFrete().geraNotaEntradaCartaFrete(); }

// Both callbacks hold this, so the returned value must not outlive the form. They have the same
// signature: swapping them would still compile, and would print fuelling orders in place of
// letters.
edoc::ConsoleDocumentosCTe TF_eDoc_Nativo::documentosCTe() {
    return {[this](bool p) { imprimeCartaFrete(p); }, [this](bool p) { previewAbastecimentoViagem(p); }};
}

// The flag is what tells the two grids apart for the shared handler: true for the trip grid, false
// for the loose CT-e.
void TF_eDoc_Nativo::cxGridDBTViagemSelPropertiesEditValueChanged(QObject*) { edoc::marcacaoCTeAlterada(*this, true); }
void TF_eDoc_Nativo::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(QObject*) {
    edoc::marcacaoCTeAlterada(*this, false);
}

namespace edoc {

namespace {

// The component console of the current company behind the CT-e documents
// screen, on its trips with the CT-e of KARVO_CTE ticked (comma-separated;
// by default the company's authorised CT-e of trips whose letters were never
// printed); the letters' entry notes follow the screen, as the documents
// button makes them.
void abrirDocumentosViagemDemo(QWidget* app) {
    TDatabase* banco = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    // The company comes from the database session, not from any row or form state.
    const int empresa = banco->Handle()->scalar(QStringLiteral("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL")).toInt();
    std::unique_ptr<IImplementsEdoc> gerenciador = obterGerenciadorEdoc(empresa);
    TF_eDoc_Nativo* console = F_eDoc_Nativo;
    // The global form pointer is read after the manager was obtained, and without either of them
    // nothing is touched.
    if (!gerenciador || !console) return;
    QList<double> ctes;
    // Empty parts are skipped, so "101,,102" gives two ids; a part that is no number becomes 0.
    for (const QString& t : qEnvironmentVariable("KARVO_CTE").split(u',', Qt::SkipEmptyParts)) ctes << t.toDouble();
    // One row per CT-e, so a trip comes back once for each of its CT-e. One letter without an
    // emission row is enough to qualify, even if another letter of the same CT-e has one.
    auto q = routines::consulta(
        {"SELECT V.ID_CTE_VIAGEM, C.ID_CTE FROM KARVO_FIS.CTE_VIAGEM V, KARVO_FIS.CTE_VIAGEM_PEDIDO VP, KARVO_FIS.CTE C",
         " WHERE V.CODIGO_EMPRESA = :e AND VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM AND C.ID_CTE = VP.ID_CTE",
         "   AND C.SITUACAO = 'A' AND EXISTS (SELECT 1 FROM KARVO_FIS.CTE_CARTA_FRETE CF WHERE CF.ID_CTE = C.ID_CTE",
         "   AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO E",
         "                    WHERE E.ID_CTE_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE))",
         " ORDER BY V.ID_CTE_VIAGEM, C.ID_CTE"});
    q->ParamByName(QStringLiteral("e"))->setValue(empresa);
    q->Open();
    // Key 14 is emptied first, so trips left there by an earlier use do not mix with these.
    LimpaClausulaIn(14);
    QSet<double> viagens;
    for (; !q->Eof(); q->Next()) {
        const double viagem = q->FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsFloat();
        // Rows (7, 101), (7, 102) and (8, 103) insert only trips 7 and 8 in the key.
        if (!viagens.contains(viagem)) {
            viagens.insert(viagem);
            InsereClausulaIn(14, viagem);
        }
        // With KARVO_CTE set, the query still supplies the trips, but the ticks come from the
        // variable alone.
        if (qEnvironmentVariableIsEmpty("KARVO_CTE")) ctes << q->FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
    }
    console->PageControl1->setActivePage(console->TabSheetViagem);
    console->Q_Viagem->Close();
    console->Q_Viagem->Open();
    // Every row is written, with 0 as well as 1, so no earlier tick survives on a CT-e outside the
    // list.
    for (console->Q_Viagem->First(); !console->Q_Viagem->Eof(); console->Q_Viagem->Next()) {
        console->Q_Viagem->Edit();
        console->Q_Viagem->FieldByName(QStringLiteral("SEL"))
            ->setValue(ctes.contains(console->Q_Viagem->FieldByName(QStringLiteral("ID_CTE"))->AsFloat()) ? 1 : 0);
        console->Q_Viagem->Post();
    }
    ImprimeDocumentosCTe(app, ctes, console->documentosCTe());
    console->geraNotaEntradaCartaFrete();
}

}  // namespace

// Nothing is read at registration: the company, the trips and KARVO_CTE are looked up inside the
// opener, when it runs.
void registraTelasCartaFrete() {
    ui::registerScreen({"TF_eDocImpressaoDocumentos_Viagem",
                        QStringLiteral("the CT-e documents of the component console's trip tab: the company's "
                                       "authorised CT-e with new freight letters, or those of KARVO_CTE"),
                        [](QWidget* app) { abrirDocumentosViagemDemo(app); }, "TF_eDocImpressaoDocumentos"});
}

}  // namespace edoc
