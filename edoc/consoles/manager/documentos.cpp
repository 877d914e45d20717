// "Documentos" and "Comprovantes" of the manager console, and the slips of
// the sent notes: the console's side of the shared documents.
#include "edoc/consoles/shared/criacao_console.h"
#include "edoc/consoles/shared/impressao_layout.h"
#include "edoc/consoles/shared/documentos.h"
#include "edoc/consoles/manager/edoc.h"
#include "edoc/consoles/manager/documentos_console.h"
#include "edoc/consoles/manager/nota_entrada_carta_frete.h"
#include "edoc/prints/cte_documents/impressao_documentos_cte.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>

namespace edoc::documentos {

// Wraps the form in the set of callbacks the shared document routines work through, so those
// routines need not know TF_eDoc. The lambdas hold the form by reference and two members point
// into it, so a Console must not outlive its form; the functions below build a new one for each
// call.
Console consoleDocumentos(TF_eDoc& f) {
    Console c;
    c.dono = &f;
    c.selecionarNFe = [&f] { return f.selecionarNFe(); };
    c.selecionarCTe = [&f] { return f.selecionarCTe(); };
    c.abaCTeAtiva = [&f] { return f.telaCTeAtiva(); };
    c.abaMDFeAtiva = [&f] { return f.PageControl1->ActivePage() == f.TabSheetMDFe; };
    c.selecionarMDFe = [&f] {
        QList<double> ids;
        for (const auto& m : f.mdfeSelecionados()) ids << m.id_mdfe;
        return ids;
    };
    // Country 5860 works from the print column, which has its own switch.
    c.habilitar = [&f](bool sim) {
        // Both conditions are needed: without the layout object the general buttons are switched
        // even in a country that prints on forms.
        if (paisComFormularios() && f.impressaoLayout)
            f.impressaoLayout->habilitaControlesImpressao(sim, false);
        else
            f.habilitarBotoes(sim, false);
    };
    c.exibirLog = [&f](const QString& l, const QColor& cor) { f.exibirLog(l, cor); };
    c.mostrarRelatorio = [&f](report::Document& d, bool tela) { f.mostrarRelatorio(d, tela); };
    c.tipoRemessaContaPadrao = [&f] { return f.PlugBoleto->tipoRemessaContaPadrao(); };
    c.incluirBoletosPlugBoleto = [&f] { f.PlugBoleto->incluirBoletosPlugBoleto(); };
    c.imprimeDocumentosCTe = [&f](const QList<double>& ids) { ImprimeDocumentosCTe(&f, ids, f.documentosCTe()); };
    c.geraNotaEntradaCartaFrete = [&f] { geraNotaEntradaCartaFrete(f); };
    c.escolherComprovantes = [&f](bool& v, bool& e, bool& k) {
        // An unset chooser counts as a refusal: the result is false and the three flags stay
        // untouched.
        return f.escolherComprovantes && f.escolherComprovantes(v, e, k);
    };
    // The company comes from the current row of the active dataset when it has a CODIGO_EMPRESA
    // column, otherwise from EmpresaAtual(). The explicit return type gives both branches one type
    // for the callback.
    c.empresa = [&f]() -> QVariant {
        TQuery* atual = f.datasetAtual();
        return atual && atual->FindField(QStringLiteral("CODIGO_EMPRESA")) ? atual->FieldByName("CODIGO_EMPRESA")->Value()
                                                                           : EmpresaAtual();
    };
    c.imprimeCertificados = [&f](const QVariantList& notas) { imprimeCertificados(&f, notas); };
    // A pointer, not a copy: the shared routines work on the form's own SQL text, so a change on
    // either side is seen by the other.
    c.sql_impressao_duplicata = &f.sql_impressao_duplicata;
    c.variavelForm = &f;
    return c;
}

// The handler here takes the form and its shared namesake takes a Console; the argument type alone
// selects the overload, so passing `f` on would call this function again.
void btnDocumentosClick(TF_eDoc& f) {
    Console c = consoleDocumentos(f);
    documentos::btnDocumentosClick(c);
}

// Takes the selection from the caller instead of asking the form for it, and unlike
// gerarBoletosNotas leaves the choice of operation to the shared routine.
void gerarBoletosNotasFacade(TF_eDoc& f, TQuery* selecao) {
    Console c = consoleDocumentos(f);
    processarBoletosAposEnvio(c, selecao);
}

void gerarBoletosNotas(TF_eDoc& f, TQuery* selecao, int operacao) {
    Console c = consoleDocumentos(f);
    documentos::gerarBoletosNotas(c, selecao, operacao);
}

bool boletosHomologados() { return contasBoletoHomologadas(); }
bool titulosNotasBaixados() { return semTitulosEmAberto(); }

void imprimirValePallet(TF_eDoc& f) {
    Console c = consoleDocumentos(f);
    documentos::imprimirValePallet(c);
}

void btnComprovanteClick(TF_eDoc& f) {
    Console c = consoleDocumentos(f);
    documentos::btnComprovanteClick(c);
}

}  // namespace edoc::documentos
