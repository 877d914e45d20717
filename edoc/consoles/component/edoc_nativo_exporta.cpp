// The component console's "Exporta XML" and "Reenvia Email" by the tab
// shown, the CT-e checks of both, one exported file, and the CT-e mailed to
// its payer through the CT-e component.
#include "edoc/consoles/component/edoc_nativo.h"

#include "edoc/consoles/shared/painel_console.h"

#include "edoc/cte/component/componente_cte.h"
#include "edoc/shared/diretorio_temp.h"
#include "edoc/nfe/component/email_nfe.h"
#include "edoc/nfe/component/selecao_nfe.h"
#include "secrets/secret.h"

#include "framework/routines/files.h"
#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace {

QString texto(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo))->AsString(); }

// Clears the text and the "temLinha" property together, so the property does not keep the value of
// a log that is gone.
void limpaLog(TF_eDoc_Nativo& f) {
    f.RichProgresso->clear();
    f.RichProgresso->setProperty("temLinha", false);
}

// The callers build file names from the key, so a 43-digit key, an empty one or one holding a
// slash or a dot must fail here before any path is made.
bool chave44(const QString& chave) {
    static const QRegularExpression k(QStringLiteral("^[0-9]{44}$"));
    return k.match(chave).hasMatch();
}

void aviso(const QString& t) { MessageDlg(t, mtWarning, mbOK); }

// The selection's CT-e must be authorised or cancelled: the others' numbers
// (joined with ",") go into `recusa`'s %1; an empty selection has its own
// warning. Either warning aborts silently.
void exigeCTeAutorizadasOuCanceladas(TQuery* selecao, const QString& recusa) {
    QStringList numeros;
    int linhas = 0;
    // A null or closed query skips the loop and leaves linhas at 0, so it ends in the same warning
    // as an empty selection.
    if (selecao && selecao->Active())
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            ++linhas;
            const QString s = texto(selecao, "situacao");
            // Only the first letter counts, and an empty situation is refused too. With documents
            // 10, 11 and 12 in situations A, R and C, numeros ends up holding just 11.
            if (!s.startsWith(QLatin1Char('A')) && !s.startsWith(QLatin1Char('C')))
                numeros << texto(selecao, "numero_documento");
        }
    // Refused documents are reported before the empty case. Abort leaves by raising EAbort, so a
    // normal return means at least one row and none refused.
    if (!numeros.isEmpty()) {
        aviso(recusa.arg(numeros.join(QLatin1Char(','))));
        Abort();
    }
    if (linhas == 0) {
        aviso(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
        Abort();
    }
}

// Needs a non-null query. It leaves the cursor at the end, so whoever reads the same selection
// afterwards has to call First again.
std::vector<edoc::nfe::NotaExportada> notasExportadas(TQuery* q) {
    std::vector<edoc::nfe::NotaExportada> v;
    for (q->First(); !q->Eof(); q->Next()) v.push_back({texto(q, "NUMERO_DOCUMENTO"), texto(q, "SITUACAO")});
    return v;
}

// Anything but an explicit Yes, such as closing the dialog, counts as No.
bool confirma(const QString& pergunta) { return MessageDlg(pergunta, mtConfirmation, mbYes | mbNo) == mrYes; }

}  // namespace

// ---------------------------------------------------------------- export

void TF_eDoc_Nativo::verificaSelecaoExportaXMLCTe(TQuery* selecao) {
    exigeCTeAutorizadasOuCanceladas(selecao, QStringLiteral("A(s) CTe(s) %1") +
                                                 QString::fromUtf8(" selecionada(s) não podem ser exportadas! Somente é "
                                                                   "permitido exportar XML de CTes Autorizadas ou "
                                                                   "Canceladas! "));
}

// Writes one document. An error is shown in a dialog and thrown again, which stops the loop in
// exportarXmlFacade at the first failure; files written before it stay in the folder.
void TF_eDoc_Nativo::gravarArquivoXml(const QString& nomeArquivo, const QString& pasta, const QString& xml) {
    try {
        exibirLog(QStringLiteral("Recuperando XML"), clBlack);
        // Opened on the first document and reused while it stays open, so the company is the one
        // of the dataset current at that moment. Without a dataset the parameter is null.
        if (!Q_Parametros->Active()) {
            Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))
                ->setValue(datasetAtual() ? datasetAtual()->FieldByName(QStringLiteral("codigo_empresa"))->Value()
                                          : QVariant());
            Q_Parametros->Open();
        }
        // The file is named by the access key: 44 digits, never a path.
        if (!chave44(nomeArquivo))
            throw std::runtime_error(QString::fromUtf8("Chave de acesso inválida: %1").arg(nomeArquivo).toStdString());
        // Runs before the file is opened: if it throws, a file already exported under this key has
        // not yet been truncated.
        validaException(xml);
        const QString destino = QDir(pasta).filePath(nomeArquivo + QStringLiteral(".xml"));
        QFile f(destino);
        const QByteArray dados = xml.toUtf8();
        // An earlier export of the same key is replaced. The size compared is that of the UTF-8
        // bytes, not of the characters: "é" is one character but two bytes. A short write counts
        // as a failure.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
            throw std::runtime_error(QString::fromUtf8("Não foi possível gravar %1").arg(destino).toStdString());
    } catch (const EAbort&) {
        // Caught ahead of the general handler so that a silent abort shows no error dialog.
        throw;
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Problemas ao exportar XML!\r") + QString::fromUtf8(e.what()), mtError, mbOK);
        habilitarBotoes(true, true);
        // Only the text survives, not the original exception type. Messages travel as UTF-8 in
        // what(), which is why each handler reads them back with fromUtf8.
        throw std::runtime_error(e.what());
    }
}

void TF_eDoc_Nativo::exportarXmlFacade() {
    // An imported incoming document takes its own route, whichever tab is active, and returns
    // before the button guard below exists. The test for rows comes first because the field is
    // read from the current row.
    if (edoc::temLinhas(Q_NotasDestinadas) && Q_NotasDestinadas->FieldByName(QStringLiteral("Importada"))->AsInteger() == 1 &&
        vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo")) {
        try {
            vTipo = QStringLiteral("Exportar");
            tratarDocumentoImportado(Q_NotasDestinadas);
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), clRed);
        }
        return;
    }
    // Runs on each exit from here on, early returns included. Being declared outside the try, it
    // is destroyed after the handlers have run, so its (true, false) also comes after the (true,
    // true) that gravarArquivoXml sets on failure.
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};
    try {
        TQuery* selecao = nullptr;
        if (abaMDFeAtiva()) {
            // With no hook installed the command simply does nothing on this tab.
            if (ganchos.exportarXmlMDFe) ganchos.exportarXmlMDFe();
            return;
        }
        if (abaCTeAtiva()) {
            selecao = selecionarCTe();
            // The two checks refuse differently: this one leaves through EAbort, caught below
            // without a message, while the NF-e one returns false and warns through the aviso
            // callback.
            verificaSelecaoExportaXMLCTe(selecao);
        } else {
            selecao = selecionarNFe();
            if (!edoc::nfe::verificaSelecaoExportaXml(notasExportadas(selecao), aviso)) return;
        }
        if (!confirma(QStringLiteral("Deseja realmente Exportar o XML?"))) return;
        habilitarBotoes(false, false);
        TSelecionaPasta pasta;
        pasta.Titulo = QStringLiteral("Selecione a pasta");
        // Cancelling the folder choice leaves the old log untouched, and the guard enables the
        // buttons again.
        if (!pasta.Execute()) return;
        limpaLog(*this);
        const bool cte = abaCTeAtiva();
        // The check has already walked the selection to its end, hence the new First. Key and XML
        // columns depend on the tab: arquivo_cte for CT-e, ARQUIVO_NFE otherwise.
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            gravarArquivoXml(texto(selecao, cte ? "chave_acesso" : "CHAVE_ACESSO"), pasta.Pasta,
                             texto(selecao, cte ? "arquivo_cte" : "ARQUIVO_NFE"));
        exibirLog(QString(), clGreen);
        // Reached only when every selected document was written, since a failure leaves the loop
        // by exception.
        exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta.Pasta, clGreen);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        exibirLog(QStringLiteral(" "), clRed);
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

// ---------------------------------------------------------------- e-mail

void TF_eDoc_Nativo::verificaSelecaoReenviarEmailCTe(TQuery* selecao, bool pEnviandoAposAutorizacao) {
    // Right after authorisation no check or warning is wanted, not even for an empty selection;
    // gerenciaReenvioEmailsCte then filters the rows by itself.
    if (pEnviandoAposAutorizacao) return;
    exigeCTeAutorizadasOuCanceladas(selecao, QStringLiteral("Para a(s) cte(s) %1") +
                                                 QString::fromUtf8(" selecionada(s) não é permitido envio de email! "
                                                                   "Somente é permitido enviar e-mail de CTes "
                                                                   "Autorizadas ou Canceladas! "));
}

void TF_eDoc_Nativo::reenviarEmailFacade() {
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};
    try {
        if (abaMDFeAtiva()) {
            if (ganchos.reenviarEmailMDFe) ganchos.reenviarEmailMDFe();
        } else if (abaCTeAtiva()) {
            TQuery* selecao = selecionarCTe();
            verificaSelecaoReenviarEmailCTe(selecao, false);
            if (!confirma(QStringLiteral("Deseja reenviar o email da CTe?"))) return;
            limpaLog(*this);
            habilitarBotoes(false, false);
            gerenciaReenvioEmailsCte(selecao, false);
        } else if (abaNFSeAtiva()) {
            if (ganchos.reenviarEmailNFSe) ganchos.reenviarEmailNFSe();
        } else {
            TQuery* sel = selecionarNFe();
            if (!edoc::nfe::verificaSelecaoReenviarEmail(notasExportadas(sel), false, aviso)) return;
            // Answering No skips only the NF-e mails; the question about the boletos below is
            // still reached.
            if (confirma(QString::fromUtf8("Deseja reenviar o email da nota Fiscal eletrônica?"))) {
                limpaLog(*this);
                habilitarBotoes(false, false);
                // The rows are copied first, so the sending works on the vector and not on the
                // query's cursor.
                std::vector<edoc::nfe::NotaEmail> emails;
                for (sel->First(); !sel->Eof(); sel->Next())
                    emails.push_back({texto(sel, "CHAVE_ACESSO"), sel->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(),
                                      sel->FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat(),
                                      texto(sel, "NUMERO_DOCUMENTO"), texto(sel, "NOME_DEST"),
                                      int(sel->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()),
                                      texto(sel, "SITUACAO"), texto(sel, "ARQUIVO_NFE")});
                edoc::nfe::EmailNFe(sel->session(), consoleEmail()).gerenciaReenvioemails(emails, false);
            }
            // MAX without GROUP BY always gives one row and NVL turns its null into 0, so a
            // company without parameters reads as 0 and the question is not asked.
            auto boleto = routines::consulta(
                {"SELECT NVL(MAX(P.ENVIAR_EMAIL_BOLETO), 0) ENVIAR FROM KARVO_FIN.PARAMETROS P",
                 " WHERE P.CODIGO_EMPRESA = :codigo_empresa"});
            // An empty selection binds null, which matches no company and so also gives 0.
            boleto->ParamByName(QStringLiteral("codigo_empresa"))
                ->setValue(sel->IsEmpty() ? QVariant() : sel->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
            boleto->Open();
            if (boleto->FieldByName(QStringLiteral("ENVIAR"))->AsInteger() == 1 &&
                confirma(QString::fromUtf8("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"))) {
                limpaLog(*this);
                habilitarBotoes(false, false);
                if (ganchos.reenviarEmailBoletos) ganchos.reenviarEmailBoletos(sel);
            }
        }
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

// Collects the CT-es with their payers, then mails them one by one. A null or closed query is
// ignored silently.
void TF_eDoc_Nativo::gerenciaReenvioEmailsCte(TQuery* selecao, bool pEnviandoAposAutorizacao) {
    if (!selecao || !selecao->Active()) return;
    struct Linha {
        QString chave, numero, nome, situacao, xml;
        int id, empresa;
        double entidade;
    };
    std::vector<Linha> linhas;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        // The payer's entity and name by its role.
        static const char* const kNomes[] = {"nome_remetente", "nome_expedidor", "nome_recebedor", "nome_destinatario",
                                             "nome_tomador"};
        // Must keep the same order as kNomes, because one role indexes both: role 3 gives
        // nome_destinatario and id_destinatario.
        static const char* const kEntidades[] = {"id_remetente", "id_expedidor", "id_recebedor", "id_destinatario",
                                                 "id_tomador"};
        TField* papelCampo = selecao->FieldByName(QStringLiteral("tomador_papel"));
        // A null role becomes -1; read as a plain integer it could pass for 0, the sender.
        const int papel = papelCampo->IsNull() ? -1 : int(papelCampo->AsInteger());
        // Keeps the index inside the five entries. A role of 5, or none, gives an empty name and
        // entity 0.
        const bool conhecido = papel >= 0 && papel <= 4;
        linhas.push_back({texto(selecao, "chave_acesso"), texto(selecao, "numero_documento"),
                          conhecido ? texto(selecao, kNomes[papel]) : QString(), texto(selecao, "situacao"),
                          texto(selecao, "arquivo_cte"), int(selecao->FieldByName(QStringLiteral("id_cte"))->AsInteger()),
                          int(selecao->FieldByName(QStringLiteral("codigo_empresa"))->AsInteger()),
                          conhecido ? selecao->FieldByName(QLatin1String(kEntidades[papel]))->AsFloat() : 0.0});
    }
    for (const Linha& l : linhas) {
        // After authorisation only the exact situation "A" is mailed, so a cancelled CT-e is
        // skipped; a manual resend takes every row that passed the check.
        if (pEnviandoAposAutorizacao && l.situacao != QLatin1String("A")) continue;
        // The XML is split at line feeds here and joined with them again in enviarEmailCTe, so the
        // text arrives unchanged. The negated flag keeps the log lines for manual resends.
        enviarEmailCTe(l.chave, l.id, l.entidade, l.numero, l.nome, l.empresa, l.xml.split(QLatin1Char('\n')),
                       !pEnviandoAposAutorizacao);
    }
}

// Writes the XML and PDF, then sends one mail per row of Q_email. Errors other than EAbort end
// here, so the caller goes on to the next CT-e.
void TF_eDoc_Nativo::enviarEmailCTe(const QString& chave_acesso, int, double entidade, const QString& numero,
                                    const QString& nome, int codigo_empresa, const QStringList& xml,
                                    bool mostrarMensagens) {
    auto log = [&](const QString& t, const QColor& cor) {
        if (mostrarMensagens) exibirLog(t, cor);
    };
    try {
        // The key names the temporary files: digits only, or nothing is written.
        if (!chave44(chave_acesso))
            throw std::runtime_error(
                QString::fromUtf8("Chave de acesso inválida para o e-mail do CTe %1").arg(numero).toStdString());
        // A configured folder wins; the user's temporary directory is the fallback.
        QString pasta = pastaTemporariaEmail.isEmpty() ? edoc::GetNomeDiretorioTemp() : pastaTemporariaEmail;
        if (pasta.isEmpty()) throw std::runtime_error("Pasta temporária do usuário indisponível");
        const QString arquivoXml = QDir(pasta).filePath(chave_acesso + QStringLiteral(".xml"));
        const QString arquivoPdf = QDir(pasta).filePath(chave_acesso + QStringLiteral(".pdf"));
        const QString textoXml = xml.join(QLatin1Char('\n'));
        {
            // The inner block closes the file, flushing its data, before the PDF is made and the
            // XML is attached by path.
            QFile f(arquivoXml);
            const QByteArray dados = textoXml.toUtf8();
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
                throw std::runtime_error(QString::fromUtf8("Não foi possível gravar %1").arg(arquivoXml).toStdString());
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        edoc::cte::ComponenteCTe& componente = componenteCTe();
        componente.ExportarDACTEParaPDF(textoXml, arquivoPdf);
        QFile(arquivoPdf).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QString assunto = QString::fromUtf8("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero;
        const QString mensagem = QString::fromUtf8("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico");
        log(QStringLiteral("Configurando envio de email..."), clBlack);
        log(QString::fromUtf8("Carregando parâmetros..."), clBlack);
        // The query is reused from one CT-e to the next, so it is closed before new parameters are
        // bound and the rows read again.
        Q_email->Close();
        Q_email->ParamByName(QStringLiteral("id_entidade"))->setValue(entidade);
        Q_email->ParamByName(QStringLiteral("codigo_empresa"))->setValue(codigo_empresa);
        Q_email->Open();
        // No address is not an error: it is logged and the loop below has nothing to do.
        if (Q_email->IsEmpty())
            log(QString::fromUtf8("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", cte :") +
                    numero,
                clRed);
        const QString banco = Q_email->session().path();
        for (Q_email->First(); !Q_email->Eof(); Q_email->Next()) {
            log(QStringLiteral("Enviando email..."), clBlack);
            // A reference to the component's own settings, which outlive this round, so each field
            // is set again and the copy lists are emptied for each recipient.
            edoc::cte::EmailSettings& e = componente.emailSettings;
            e.ServidorSmtp = texto(Q_email, "servidor_smtp");
            e.Porta = int(Q_email->FieldByName(QStringLiteral("porta_smtp"))->AsInteger());
            e.EmailRemetente = texto(Q_email, "email_remetente");
            e.Usuario = texto(Q_email, "usuario_aut_smtp");
            // Stored encrypted; in clear only for the mail.
            const QString guardada = texto(Q_email, "senha_email");
            // An empty stored password skips decryption and stays empty. The key is looked up by
            // the database path of the query's session.
            e.Senha = guardada.isEmpty() ? QString() : edoc::decryptSecret(edoc::secretKey(banco), guardada);
            e.EmailDestinatario = texto(Q_email, "email");
            e.CC.clear();
            e.CCo.clear();
            e.Assunto = assunto;
            e.Mensagem = mensagem;
            // Clears the password at the end of each round, also when the sending throws.
            struct Esquece {
                edoc::cte::EmailSettings& e;
                ~Esquece() { e.Senha.clear(); }
            } esquece{e};
            // If this throws, the success line is not logged and the remaining rows for this CT-e
            // are not tried.
            componente.EnviarConhecimentoTomadorAnexos(arquivoXml, arquivoPdf, {});
            if (mostrarMensagens)
                exibirLog(QStringLiteral("Recuperando retorno..."), clBlack);
            else
                exibirLog(QString(), clBlack);
            log(QStringLiteral("! CTe: ") + numero + QStringLiteral(" ! Destinatário :") + nome, clGreen);
        }
    } catch (const EAbort&) {
        // An abort passes through gerenciaReenvioEmailsCte as well, so the remaining CT-es are not
        // sent.
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        log(QString::fromUtf8(e.what()), clRed);
    }
}
