#pragma once
// What the consoles' print and preview commands share: which documents are
// printable, the names of the files they write, the merged file's name by the
// clock, the final message of a print, the DANFE sent to the printer, and the
// download of a PDF whose address the document manager answered.

#include <QString>
#include <QStringList>

#include <functional>

#include <stdexcept>

namespace edoc::manager {
class ClienteManager;
}

class QWidget;
class TQuery;

namespace edoc::impressao {

class ErroImpressao : public std::runtime_error {
public:
    explicit ErroImpressao(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// Authorised, or issued in another form than the normal one (1).
bool imprimivelNFe(const QString& situacao, int formaEmissao);
// Also when cancelled.
bool imprimivelCTe(const QString& situacao, int formaEmissao);
// The CT-e preview: authorised, cancelled or in FS-DA (5).
bool imprimivelPreviewCTe(const QString& situacao, int formaEmissao);
// Also when closed ('E') or cancelled.
bool imprimivelMDFe(const QString& situacao, int formaEmissao);

// `pasta` + the digits of `chaveOuNumero` + ".pdf": a key or a number never
// names a file outside its folder. Raises when no digit is left.
QString arquivoPdf(const QString& pasta, const QString& chaveOuNumero);
// The name an imported document's XML is saved under: the last part of
// `arquivo_zip_nome` (after any '/' or '\'), without separators, "..", or
// control characters, + ".xml"; "documento.xml" when nothing is left.
QString nomeXmlImportado(const QString& arquivoZipNome);
// The private temporary folder of the documents, with its trailing "/";
// raises ErroImpressao when it is not available.
QString pastaTemporaria();
// `prefixo` + the clock's date and time as ddmmyyyyhhmmss + ".pdf".
QString nomeArquivoJuntado(const QString& prefixo);
// The PDFs merged into that name in the private temporary folder.
QString juntarPdfs(const QStringList& arquivos, const QString& prefixo);

// The warning or information that ends a print or preview; `numeros` the
// documents left out as not printable, `falhas` those whose print was refused,
// `algoImpresso` whether anything printed. Empty `aviso` means the information
// "Documentos impressos na impressora padrão!".
struct MensagemFinal {
    bool aviso = false;
    QString texto;
};
MensagemFinal mensagemFinal(const QStringList& numeros, bool algoImpresso, const QStringList& falhas = {});

// The print of the selection `selecao` (empty: warns that nothing was
// selected): `imprime` prints each row that `imprimivel` accepts, the others
// are named by their `campoNumero`; the final message follows. A failure of
// `imprime` ends the print.
void imprimeSelecao(TQuery* selecao, const std::function<bool(TQuery*)>& imprimivel, const char* campoNumero,
                    const std::function<void(TQuery*)>& imprime);
// The two selections' printable states, by their columns.
bool imprimivelLinhaCTe(TQuery* linha);
bool imprimivelLinhaMDFe(TQuery* linha);

// The MDF-e preview over the selection `selecao` (SITUACAO_MDFE,
// FORMA_EMISSAO, NUMERO_MDFE, CHAVE_ACESSO): `pdf` writes the DAMDFE of each
// printable row to the file it is given (the temporary folder + the key +
// ".pdf"); the others are named in the warning; the files gathered are merged
// into "MDFe" + the clock's date and time and opened. An empty selection
// warns that nothing was selected. A failure of `pdf` ends the preview.
void previewMDFe(TQuery* selecao, const std::function<void(TQuery* linha, const QString& arquivo)>& pdf,
                 QWidget* janela);

// The DANFE of the NF-e's XML through the shell's print (the default
// printer when `impressora` is empty); `numLote` as the component takes it.
void ImprimirDanfe(const QString& numLote, const QString& xml, const QString& impressora);

// GETs `caminho` from the manager and downloads the PDF at the address it
// answers into `destino`. The reply is checked for a manager exception first
// (its text raised as the manager writes it); the address must be on the
// manager's own origin (scheme, host and port) and the bytes must begin
// "%PDF-", otherwise nothing is written and ErroImpressao is raised.
void baixarPdfManager(manager::ClienteManager& manager, const QString& caminho, const QString& destino);
// The download part alone, for an address already answered.
void baixarPdfEndereco(manager::ClienteManager& manager, const QString& endereco, const QString& destino);

}  // namespace edoc::impressao
