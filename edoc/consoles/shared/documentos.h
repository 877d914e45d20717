#pragma once
// What both e-document consoles print and send besides the DANFE: the
// "Documentos" of the selected notes (duplicates, slips, the return voucher,
// the pending receipts, the pallet voucher; the documents dialog of CT-e and
// MDF-e), the delivery receipts and stub list of "Comprovantes", the slips
// of the notes just sent and the clients' shipping files. A console hands in
// what it has through `Console`.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;
class TQuery;
namespace report {
class Document;
}

namespace edoc::documentos {

struct Console {
    QWidget* dono = nullptr;
    // The ticked notes (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, NUMERO_DOCUMENTO, CODIGO_EMPRESA ...) and CT-e.
    std::function<TQuery*()> selecionarNFe, selecionarCTe;
    // The ticked MDF-e of the MDF-e tab; none until that tab gives them.
    std::function<QList<double>()> selecionarMDFe;
    std::function<bool()> abaCTeAtiva, abaMDFeAtiva;
    // Locks (false) and releases (true) the buttons the command uses.
    std::function<void(bool)> habilitar;
    std::function<void(const QString&, const QColor&)> exibirLog;
    std::function<void(report::Document&, bool tela)> mostrarRelatorio;
    std::function<QString()> tipoRemessaContaPadrao;
    std::function<void()> incluirBoletosPlugBoleto;
    // The documents dialog over CT-e or MDF-e ids, and the freight letters' entry notes after it.
    std::function<void(const QList<double>& ids)> imprimeDocumentosCTe;
    std::function<void()> geraNotaEntradaCartaFrete;
    // The receipt choice: false when cancelled.
    std::function<bool(bool& visualiza, bool& entrega, bool& canhotos)> escolherComprovantes;
    std::function<QVariant()> empresa;
    // The certificate and transit-guide dialog of each note.
    std::function<void(const QVariantList& notas)> imprimeCertificados;
    // Where the chosen duplicate query goes for an outside print routine, and
    // the form variable whose address the routine gets.
    QString* sql_impressao_duplicata = nullptr;
    void* variavelForm = nullptr;
};

// "Documentos" of both buttons.
void btnDocumentosClick(Console& c);
// The CT-e (or MDF-e) documents: key 16, the dialog, the entry notes.
void imprimeDocumentosCTe(Console& c, const QList<double>& ids);
// The MDF-e tab's documents over the given MDF-e.
void imprimeDocumentosMDFe(Console& c, const QList<double>& idsMdfe);
// Notes authorised, or typed or processing in contingency; else a warning and Abort.
void verificaSelecaoAutorizada(TQuery* selecao);
// True when no title of the notes of key 9 is still open.
bool semTitulosEmAberto();
// Every slip account of the titles of key 7's notes may print slips.
bool contasBoletoHomologadas();
void imprimirValePallet(Console& c);

// After a send: the slips of the authorised notes, by the default account's remittance type.
void processarBoletosAposEnvio(Console& c, TQuery* selecao);
// 1 re-sends slips that exist, 0 makes new ones.
void gerarBoletosNotas(Console& c, TQuery* selecao, int operacao);

// "Certificados": the print check over the selection, then each note's dialog.
void btnCertificadosClick(Console& c);

// "Comprovantes": the receipts and stub list of the ticked notes; a note
// that may not be receipted is named in a warning and left out.
void btnComprovanteClick(Console& c);
void imprimeComprovante(Console& c, int linhas, bool visualiza);
void imprimeRelacaoCanhotos(Console& c, TQuery* notas, bool visualiza);

// The shipping files of the notes, logged in the console.
void enviarArquivosExpedicao(Console& c, TQuery* notas);

}  // namespace edoc::documentos
