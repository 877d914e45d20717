// The component console's side of the shared documents: its buttons, the
// slips of the sent notes and the shipping files of a shipment's send.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/impressao_layout.h"
#include "edoc/dialogs/impressao_comprovantes.h"
#include "edoc/prints/cte_documents/impressao_documentos_cte.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dialogs.h>

// Gathers what the shared document commands need from this form as callbacks. They hold this, so
// the object must not outlive the form. The tab, the selection and the current row are read when a
// callback runs, not when the object is built.
edoc::documentos::Console TF_eDoc_Nativo::consoleDocumentos() {
    edoc::documentos::Console c;
    c.dono = this;
    c.selecionarNFe = [this] { return selecionarNFe(); };
    c.selecionarCTe = [this] { return selecionarCTe(); };
    c.selecionarMDFe = [this] { return idsMDFeSelecionados(); };
    c.abaCTeAtiva = [this] { return abaCTeAtiva(); };
    c.abaMDFeAtiva = [this] { return abaMDFeAtiva(); };
    // Where the country prints on forms and the layout exists, the layout switches the controls;
    // otherwise the form's own buttons are switched. A country with forms but no layout object
    // takes the second way.
    c.habilitar = [this](bool sim) {
        if (edoc::paisComFormularios() && impressaoLayout)
            impressaoLayout->habilitaControlesImpressao(sim, false);
        else
            habilitarBotoes(sim, false);
    };
    c.exibirLog = [this](const QString& l, const QColor& cor) { exibirLog(l, cor); };
    c.mostrarRelatorio = [this](report::Document& d, bool tela) { mostrarRelatorio(d, tela); };
    c.tipoRemessaContaPadrao = [this] { return tipoRemessaContaPadrao(); };
    c.incluirBoletosPlugBoleto = [this] { incluirBoletosPlugBoleto(); };
    // The letters and fuelling callbacks are made at the call, so the freight documents print
    // through this form.
    c.imprimeDocumentosCTe = [this](const QList<double>& ids) { edoc::ImprimeDocumentosCTe(this, ids, documentosCTe()); };
    c.geraNotaEntradaCartaFrete = [this] { geraNotaEntradaCartaFrete(); };
    // Without a chooser the answer is false and the three flags stay untouched. The member is
    // looked up at each call, so a chooser set later is the one used.
    c.escolherComprovantes = [this](bool& v, bool& e, bool& k) {
        return escolherComprovantes && escolherComprovantes(v, e, k);
    };
    // The company of the current list's row, or EmpresaAtual when there is no list or the list
    // lacks the field.
    c.empresa = [this]() -> QVariant {
        TQuery* atual = datasetAtual();
        return atual && atual->FindField(QStringLiteral("CODIGO_EMPRESA")) ? atual->FieldByName("CODIGO_EMPRESA")->Value()
                                                                           : EmpresaAtual();
    };
    c.imprimeCertificados = [this](const QVariantList& notas) { edoc::imprimeCertificados(this, notas); };
    // Handed over by address: the shared code works on the form's own member, which must stay
    // alive as long as the object does.
    c.sql_impressao_duplicata = &sql_impressao_duplicata;
    c.variavelForm = this;
    return c;
}

// Builds a console for this one call. ligarDocumentos makes this method the default for the slips'
// e-mail hook.
void TF_eDoc_Nativo::processarBoletosAposEnvio(TQuery* selecao) {
    edoc::documentos::Console c = consoleDocumentos();
    edoc::documentos::processarBoletosAposEnvio(c, selecao);
}

void TF_eDoc_Nativo::enviarArquivosExpedicao(TQuery* selecao) {
    edoc::documentos::Console c = consoleDocumentos();
    edoc::documentos::enviarArquivosExpedicao(c, selecao);
}

void TF_eDoc_Nativo::ligarDocumentos() {
    // This is the chooser that the escolherComprovantes callback of consoleDocumentos tests and
    // calls.
    escolherComprovantes = [this](bool& visualiza, bool& entrega, bool& canhotos) {
        return edoc::escolherComprovantes(this, visualiza, entrega, canhotos);
    };
    // Both buttons of a pair get the same command, so whichever one a country shows behaves alike.
    for (TBitBtn* b : {btnDocumentos, btnDocumentosPy})
        defineComando(b, [this] {
            // Built anew at each click, so nothing carries over from one command to the next.
            edoc::documentos::Console c = consoleDocumentos();
            edoc::documentos::btnDocumentosClick(c);
        });
    for (TBitBtn* b : {btnComprovante, btnComprovantePy})
        defineComando(b, [this] {
            edoc::documentos::Console c = consoleDocumentos();
            edoc::documentos::btnComprovanteClick(c);
        });
    defineComando(BtnCertificados, [this] {
        edoc::documentos::Console c = consoleDocumentos();
        edoc::documentos::btnCertificadosClick(c);
    });
    // Wired from the start: the form's first disabling would keep them off until a command ends.
    for (TBitBtn* b : {btnDocumentos, btnComprovante, BtnCertificados}) b->setEnabled(true);
    // Set only when empty, so a hook assigned before this call is kept.
    if (!ganchos.reenviarEmailBoletos) ganchos.reenviarEmailBoletos = [this](TQuery* notas) { processarBoletosAposEnvio(notas); };
}
