/*
 * Decides from a document's state and emission form whether it may be printed, then walks a
 * selection row by row, handing accepted rows to a caller's callback and collecting the numbers of
 * the rest for the closing message. The preview path writes one PDF per row into the private
 * temporary folder, merges them and opens the result. The download path checks an address answered
 * by the manager before fetching it and writing the file. Failures are raised as ErroImpressao,
 * and nothing here catches them, so callers must.
 */
#include "edoc/prints/shared/impressao_edoc.h"

#include "edoc/shared/diretorio_temp.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/nfe/print/danfe.h"
#include "framework/routines/files.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/consts.h>
#include <ui/services.h>

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace edoc::impressao {

// The state is compared exactly, so "a" is not "A". State "E" with form 1 is refused, while any
// state with form 5 is accepted.
bool imprimivelNFe(const QString& situacao, int formaEmissao) {
    return situacao == QLatin1String("A") || formaEmissao != 1;
}

bool imprimivelCTe(const QString& situacao, int formaEmissao) {
    return imprimivelNFe(situacao, formaEmissao) || situacao == QLatin1String("C");
}

// Narrower than imprimivelCTe: it does not build on the NF-e rule, so state "E" with form 7 can be
// printed but not previewed.
bool imprimivelPreviewCTe(const QString& situacao, int formaEmissao) {
    return situacao == QLatin1String("A") || situacao == QLatin1String("C") || formaEmissao == 5;
}

bool imprimivelMDFe(const QString& situacao, int formaEmissao) {
    return imprimivelCTe(situacao, formaEmissao) || situacao == QLatin1String("E");
}

// `pasta` must already end in its separator, because the name is simply appended. "12-3/4" gives
// "1234.pdf", so texts that differ only in punctuation share one file.
QString arquivoPdf(const QString& pasta, const QString& chaveOuNumero) {
    QString digitos = chaveOuNumero;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digitos.isEmpty())
        throw ErroImpressao(QString::fromUtf8("Documento sem chave ou número para o arquivo: \"") + chaveOuNumero +
                            QStringLiteral("\""));
    return pasta + digitos + QStringLiteral(".pdf");
}

QString nomeXmlImportado(const QString& arquivoZipNome) {
    QString nome = arquivoZipNome.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    // This has to run before ".." is removed: ".:." only becomes ".." once the colon is gone.
    nome.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f:*?\"<>|]")));
    nome.remove(QStringLiteral(".."));
    nome = nome.trimmed();
    // An odd run of dots leaves one behind ("..." becomes "."), hence the second test. A path
    // ending in a separator has an empty last part and also falls back to this name.
    if (nome.isEmpty() || nome == QLatin1String(".")) nome = QStringLiteral("documento");
    return nome + QStringLiteral(".xml");
}

QString nomeArquivoJuntado(const QString& prefixo) {
    return prefixo + hostdb::clock::now().toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".pdf");
}

// Nothing printed is always a warning. With 12 and 15 left out and others printed, the text names
// "12, 15" and then adds the line about the other documents. The plain information needs something
// printed and both lists empty.
MensagemFinal mensagemFinal(const QStringList& numeros, bool algoImpresso, const QStringList& falhas) {
    QStringList linhas;
    if (!numeros.isEmpty() || falhas.isEmpty())
        linhas << QStringLiteral("Os Documentos ") + numeros.join(QStringLiteral(", ")) +
                      QString::fromUtf8(" não serão impressos pois não se encontram Autorizados, "
                                        "Cancelados ou Denegados!");
    if (!falhas.isEmpty())
        linhas << QStringLiteral("Os Documentos ") + falhas.join(QStringLiteral(", ")) +
                      QString::fromUtf8(" não foram impressos: a impressão foi recusada. Verifique a mensagem em "
                                        "vermelho no campo Progresso!");
    const QString naoImpressos = linhas.join(QStringLiteral("\r"));
    if (!algoImpresso) return {true, naoImpressos};
    if (!numeros.isEmpty() || !falhas.isEmpty())
        return {true, naoImpressos + QStringLiteral("\r") + QStringLiteral("OS outros Documentos Selecionados foram impressos!")};
    return {false, QString::fromUtf8("Documentos impressos na impressora padrão!")};
}

void imprimeSelecao(TQuery* selecao, const std::function<bool(TQuery*)>& imprimivel, const char* campoNumero,
                    const std::function<void(TQuery*)>& imprime) {
    if (!selecao || !selecao->Active() || selecao->IsEmpty()) {
        MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, mbOK);
        return;
    }
    QStringList naoImpressos;
    bool algo = false;
    // Walks the caller's own query, so its cursor ends past the last row. An exception from
    // `imprime` leaves the loop, and the final message is then not shown.
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        if (!imprimivel(selecao)) {
            naoImpressos << selecao->FieldByName(QLatin1String(campoNumero))->AsString();
            continue;
        }
        imprime(selecao);
        algo = true;
    }
    const MensagemFinal m = mensagemFinal(naoImpressos, algo);
    MessageDlg(m.texto, m.aviso ? mtWarning : mtInformation, mbOK);
}

bool imprimivelLinhaCTe(TQuery* l) {
    return imprimivelCTe(l->FieldByName(QStringLiteral("situacao"))->AsString(),
                         l->FieldByName(QStringLiteral("forma_emissao"))->AsInteger());
}

bool imprimivelLinhaMDFe(TQuery* l) {
    return imprimivelMDFe(l->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString(),
                          l->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger());
}

void previewMDFe(TQuery* selecao, const std::function<void(TQuery*, const QString&)>& pdf, QWidget* janela) {
    if (!selecao || !selecao->Active() || selecao->IsEmpty()) {
        MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, mbOK);
        return;
    }
    // Fetched before the loop, so an unavailable folder raises before any PDF is written.
    const QString pasta = pastaTemporaria();
    QStringList naoImpressos, pdfs;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        if (!imprimivelLinhaMDFe(selecao)) {
            naoImpressos << selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
            continue;
        }
        const QString arquivo = arquivoPdf(pasta, selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
        pdf(selecao, arquivo);
        pdfs << arquivo;
    }
    // Unlike the print, a preview with every row accepted shows no message. With some left out,
    // the warning comes first and the accepted ones still open.
    if (pdfs.isEmpty() || !naoImpressos.isEmpty()) {
        MessageDlg(mensagemFinal(naoImpressos, !pdfs.isEmpty()).texto, mtWarning, mbOK);
        if (pdfs.isEmpty()) return;
    }
    AbreArquivo(JuntaPDFs(pdfs, pasta + nomeArquivoJuntado(QStringLiteral("MDFe"))), janela);
}

QString pastaTemporaria() {
    const QString pasta = edoc::GetNomeDiretorioTemp();
    if (pasta.isEmpty()) throw ErroImpressao(QString::fromUtf8("A pasta temporária dos documentos não está disponível"));
    return pasta;
}

QString juntarPdfs(const QStringList& arquivos, const QString& prefixo) {
    return JuntaPDFs(arquivos, pastaTemporaria() + nomeArquivoJuntado(prefixo));
}

void ImprimirDanfe(const QString& numLote, const QString& xml, const QString& impressora) {
    (void)impressora;  // the shell prints on the default printer
    // The name comes from a hash of the XML in hexadecimal, so printing the same XML again within
    // a run reuses the same file.
    const QString arquivo = pastaTemporaria() + QStringLiteral("DANFE-%1.pdf").arg(qHash(xml), 0, 16);
    edoc::nfe::ExportarDanfe(numLote, xml, QStringLiteral("Danfe/retrato.rtm"), 1, arquivo);
    if (!ImprimeArquivo(arquivo)) throw ErroImpressao(QString::fromUtf8("O DANFE não pôde ser enviado à impressora") + QStringLiteral(": ") + MotivoFalhaImpressao());
}

namespace {

bool mesmaOrigem(const QUrl& a, const QUrl& b) {
    return a.isValid() && b.isValid() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

}  // namespace

void baixarPdfEndereco(manager::ClienteManager& manager, const QString& endereco, const QString& destino) {
    const QString limpo = endereco.trimmed();
    const QUrl url(limpo, QUrl::StrictMode);
    const QUrl base(manager.ServerURL());
    if (!mesmaOrigem(url, base) || !url.userInfo().isEmpty())
        throw ErroImpressao(QString::fromUtf8("Endereço do PDF recusado (não é do Manager eDoc): ") + limpo.left(200));
    QString caminho = url.path(QUrl::FullyEncoded);
    if (url.hasQuery()) caminho += u'?' + url.query(QUrl::FullyEncoded);
    const QByteArray pdf = manager.getBruto(caminho);
    if (!pdf.startsWith("%PDF-"))
        throw ErroImpressao(QString::fromUtf8("O Manager eDoc não devolveu um PDF em ") + limpo.left(200));
    // QSaveFile writes to a temporary file and replaces `destino` only on commit, so a failed or
    // short write leaves an earlier file there intact.
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit())
        throw ErroImpressao(QString::fromUtf8("Não foi possível gravar ") + destino);
}

void baixarPdfManager(manager::ClienteManager& manager, const QString& caminho, const QString& destino) {
    const QString resposta = manager.get(caminho);
    // Tested before the reply is treated as an address, in any letter case, so the manager's own
    // text reaches the user instead of a refused address.
    if (resposta.toUpper().contains(QLatin1String("EXCEPTION"))) throw ErroImpressao(resposta.trimmed());
    baixarPdfEndereco(manager, resposta, destino);
}

}  // namespace edoc::impressao
