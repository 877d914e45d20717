/*
 * Carries MDF-e from the database through the component to the tax authority and brings the
 * outcome back. In a send run each MDF-e is marked as in processing, built as TX2, converted,
 * signed and sent; processarRetornoManager completes the answer before setarSituacaoMDFe applies
 * it. Resolving and closing both rely on consultarMDFe for the authority's view. Cancellation and
 * closing go on only from situation "A". Mailing uses the XML stored in the row, so it has to
 * follow the writes of the send.
 */
#include "edoc/mdfe/component/transporte_mdfe.h"

#include "edoc/mdfe/manager/envio_mdfe.h"
#include "edoc/mdfe/records/registro_mdfe.h"
#include "edoc/mdfe/records/situacoes_mdfe.h"
#include "edoc/mdfe/component/componente_mdfe.h"
#include "edoc/nfe/component/conversor_tx2.h"
#include "edoc/nfe/component/transmissao_nfe.h"
#include "edoc/shared/retornos_sefaz.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <hostdb/transacao.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <cmath>

namespace edoc::mdfe {

namespace {

QString textoErro(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Rounds instead of truncating, so an id held as 41.9999999 still binds as 42.
QVariant idBanco(double id) { return qlonglong(std::llround(id)); }

// The text between an element's markers, for an answer the reader cannot read.
QString marca(const QString& resposta, const char* nome) {
    return extrairEntreMarcas(resposta, QStringLiteral("<%1>").arg(QLatin1String(nome)),
                              QStringLiteral("</%1>").arg(QLatin1String(nome)));
}


}  // namespace

TransporteMDFe::TransporteMDFe(hostdb::Session& s, ComponenteMDFe& componente, MontadorTX2MDFe& montador,
                               ConsoleTransporteMDFe console, Decifrador decifrar)
    : s_(s),
      componente_(componente),
      montador_(montador),
      console_(std::move(console)),
      decifrar_(std::move(decifrar)),
      situacoes_(std::make_unique<SituacoesMDFe>(s)) {}

// Defined here because the header only forward-declares SituacoesMDFe, and unique_ptr needs the
// complete type to delete it.
TransporteMDFe::~TransporteMDFe() = default;

void TransporteMDFe::log(const QString& t, CorLog c) const {
    if (console_.log) console_.log(t, c);
}

// XML brought by the return is stored first, whatever the situation. Codes outside the list, and
// "D" without `permiteDigitacao`, leave the row's situation as it was. The send run passes false,
// so an MDF-e answered with "D" keeps the processing mark set before sending; resolverMDFe passes
// true and can put it back in typing.
void TransporteMDFe::setarSituacaoMDFe(const TRetornoManager& r, bool permiteDigitacao) {
    if (!r.xmlDestinatario.isEmpty()) situacoes_->gravarXmlMDFe(r.id_documento, r.xmlDestinatario);
    const QString& s = r.situacao;
    if (s == u"E")
        situacoes_->setarSituacaoMDFeEncerrado(r);
    else if (s == u"A")
        situacoes_->setarSituacaoMDFeAutorizado(r);
    else if (s == u"G")
        situacoes_->setarSituacaoMDFeDenegado(r.id_documento);
    else if (s == u"C")
        situacoes_->setarSituacaoMDFeCancelado(r.id_documento, QVariant(), r.dataCancelamento);
    else if (s == u"P")
        situacoes_->setarSituacaoMDFeProcessamento(r.id_documento);
    else if (s == u"D" && permiteDigitacao)
        situacoes_->setarSituacaoMDFeDigitacao(r.id_documento);
}

// ---------------------------------------------------------------- send

TRetornoManager TransporteMDFe::transmitirMDFes(const QStringList& numerosGrade,
                                                const std::vector<MDFeSelecionado>& selecao) {
    TRetornoManager ultimo;
    QStringList lote;
    log(QStringLiteral("Montando lote de envio MDFe..."));
    // One lot number and one emission mode serve the whole run, although each MDF-e travels in its
    // own request.
    const double numeroLote = montador_.proximoLoteMDFe();
    const TFormaEmissao forma = console_.formaEmissao ? console_.formaEmissao() : TFormaEmissao{1, "NORMAL", {}};
    TMDFe mdfe;
    try {
        // The grid sets the order and the selection sets what is sent: with 12, 10, 11 in the grid
        // and 10 and 12 ticked, 12 goes first and then 10. Empty numbers never match, and if a
        // number is ticked twice the last entry wins.
        for (const QString& numero : numerosGrade) {
            const MDFeSelecionado* m = nullptr;
            for (const MDFeSelecionado& s : selecao)
                if (!numero.isEmpty() && s.numero == numero) m = &s;
            if (!m) continue;
            lote.clear();
            lote << QStringLiteral("Formato=tx2");
            mdfe.id_mdfe = int(std::llround(m->id_mdfe));
            situacoes_->setarFormaEmissaoMDFe(
                mdfe, forma, console_.dataServidor ? console_.dataServidor() : hostdb::clock::now());
            // Marked before the record is built and sent, so a failure while the request may
            // already be out does not leave the row looking unsent.
            situacoes_->setarSituacaoMDFeProcessamento(m->id_mdfe);
            montador_.montarTX2MDFe(mdfe, numeroLote);
            lote << mdfe.MDFe;
            log(QStringLiteral("MDFe ") + numero + QStringLiteral(" adicionado ao lote."));
            log(QString::fromUtf8("Enviando Lote...aguardando retorno da SEFAZ"));
            QString xml;
            try {
                xml = componente_.ConverterTx2ParaXml(lote.join(QStringLiteral("\r\n")));
            } catch (const edoc::nfe::ErroConversao&) {
                // Refused before signing: nothing went out, the MDF-e is in typing again.
                situacoes_->setarSituacaoMDFeDigitacao(m->id_mdfe);
                // Rethrown to stop the run: the grid numbers after this one are not sent, and the
                // mailing after the loop is skipped.
                throw;
            }
            const QString resposta = componente_.EnviarMDFeSincrono(componente_.AssinarMDFe(xml));
            // Comes before the answer is read, so exception text raises here instead of being read
            // as a receipt.
            if (console_.validaException) console_.validaException(resposta);
            TRetornoManager sefaz;
            lerRetornoRecibo(resposta, sefaz);
            // The key in the row wins; a row without one takes the key of the record just built.
            // It also names the file looked up below.
            const QString chaveLinha = m->chave_acesso.trimmed().isEmpty() ? mdfe.chave_acesso : m->chave_acesso;
            if (sefaz.chaveAcesso.isEmpty()) sefaz.chaveAcesso = chaveLinha;
            const QString arquivo =
                QDir(componente_.DiretorioXmlDestinatario()).filePath(chaveLinha + QStringLiteral("-mdfe.xml"));
            // A missing file is no error: nothing is stored here and the return goes on without
            // that XML. A file that exists but cannot be opened ends the run.
            if (!chaveLinha.isEmpty() && QFile::exists(arquivo)) {
                QFile f(arquivo);
                if (!f.open(QIODevice::ReadOnly))
                    throw ErroMDFe(QString::fromUtf8("Não foi possível ler o XML da MDFe: ") + arquivo);
                const QString texto = QString::fromUtf8(f.readAll());
                situacoes_->gravarXmlMDFe(m->id_mdfe, texto);
                sefaz.XML = texto.split(QLatin1Char('\n'));
            }
            TRetornoManager r;
            console_.processarRetornoManager(m->id_mdfe, sefaz, forma.descricao, r);
            setarSituacaoMDFe(r, false);
            exibirResultadoMDFe(r, console_.log);
            ultimo = r;
        }
    } catch (const std::exception& e) {
        // Ends the run: what was sent keeps its state, this MDF-e stays in processing.
        throw ErroMDFe(textoErro(e));
    }
    // Reading the selection again picks up keys the ticked rows lacked before the send;
    // enviarEmailMDFe names its files by them. An error here is outside the try and reaches the
    // caller unwrapped.
    if (console_.selecionarMDFe) gerenciaReenvioEmailsMDFe(console_.selecionarMDFe(), true);
    return ultimo;
}

// ---------------------------------------------------------------- query and resolve

TRetornoManager TransporteMDFe::consultarMDFe(const QString& chave, double id_mdfe) {
    const QString resposta = componente_.ConsultarMDFe(chave);
    TRetornoManager documento;
    try {
        lerRetornoDocumento(resposta, documento);
    } catch (const std::exception&) {
        // The reader may have filled some fields before it raised; those are kept and only the
        // empty ones come from the raw text. <cStat>100</cStat> gives the situation "100".
        if (documento.situacao.isEmpty()) documento.situacao = marca(resposta, "cStat");
        if (documento.descricaoSituacao.isEmpty()) documento.descricaoSituacao = marca(resposta, "xMotivo");
        if (documento.protocolo.isEmpty()) documento.protocolo = marca(resposta, "nProt");
        if (documento.chaveAcesso.isEmpty()) documento.chaveAcesso = marca(resposta, "chMDFe");
    }
    if (documento.chaveAcesso.isEmpty()) documento.chaveAcesso = chave;
    TRetornoManager r;
    nfe::montarRetornoDocumento(documento, id_mdfe, console_.descricaoSituacao, r);
    // Keeps the raw answer so resolverMDFe can read it again without a second query.
    r.retorno_completo = resposta;
    return r;
}

TRetornoManager TransporteMDFe::resolverMDFe(double id_mdfe, const QString& chave) {
    try {
        log(QStringLiteral("Consultando MDFe ..."));
        TRetornoManager r = consultarMDFe(chave, id_mdfe);
        // These situations settle nothing, the empty QString standing for a blank one. For them
        // the raw answer is read again and completed by processarRetornoManager; with "A" the
        // return goes straight to setarSituacaoMDFe.
        static const QSet<QString> semDecisao = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                                 QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (semDecisao.contains(r.situacao.trimmed())) {
            log(QString::fromUtf8("Setando parâmetros ..."));
            log(QStringLiteral("Resolvendo MDFe..."));
            TRetornoManager lido;
            try {
                lerRetornoDocumento(r.retorno_completo, lido);
            } catch (const std::exception&) {
                lido.situacao = marca(r.retorno_completo, "cStat");
                lido.descricaoSituacao = marca(r.retorno_completo, "xMotivo");
            }
            if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = chave;
            TRetornoManager final;
            console_.processarRetornoManager(id_mdfe, lido, QString(), final);
            r = final;
        }
        log(QStringLiteral("Processando retorno..."));
        setarSituacaoMDFe(r, true);
        exibirResultadoMDFe(r, console_.log);
        return r;
    } catch (const std::exception& e) {
        // The error stops here and the caller gets an empty return, so the lack of an exception is
        // no proof of success.
        log(textoErro(e), CorLog::Vermelho);
        return {};
    }
}

// ---------------------------------------------------------------- cancellation and closing

void TransporteMDFe::cancelarMDFe(double id_mdfe, bool confirmado, const QString& justificativa) {
    // The left joins keep an MDF-e whose company or state is missing, with an empty time zone. The
    // event time comes from the database clock, not from this machine.
    auto q = s_.prepare(QStringLiteral(
        "SELECT M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO PROTOCOLO, "
        "TO_CHAR(SYSDATE, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') DATA_HORA_EVENTO, "
        "E.FUSO_HORARIO FUSO FROM KARVO_FIS.MDFE M "
        "LEFT JOIN KARVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = M.CODIGO_EMPRESA "
        "LEFT JOIN KARVO_MAT.ESTADO E ON E.UF = EMP.UF WHERE M.ID_MDFE = :ID_MDFE"));
    q->bind(QStringLiteral("ID_MDFE"), idBanco(id_mdfe));
    q->execute();
    const bool achado = q->next();
    if (!achado || q->value(0).toString() != u"A") {
        if (console_.aviso)
            console_.aviso(QString::fromUtf8("Atenção! Somente é permitido cancelar uma MDFe na situação "
                                             "\"Autorizada\"!"));
        return;
    }
    const QString chave = q->value(1).toString().trimmed(), protocolo = q->value(2).toString(),
                  evento = q->value(3).toString(), fuso = q->value(4).toString();
    q.reset();
    situacoes_->setarSituacaoMDFeProcessamento(id_mdfe);
    if (!confirmado) return;
    log(QStringLiteral("Configurando Cancelamento..."));
    try {
        // The event and its check share the transaction: a refusal raised by
        // validaRetornoCancelamentoMDFe leaves the lambda as an exception, and nothing is
        // committed.
        hostdb::emTransacao(s_, [&] {
            log(QStringLiteral("Carregando dados Cancelamento..."));
            log(QStringLiteral("Recebendo Retorno..."));
            const QString resposta =
                componente_.CancelarMDFe(chave, protocolo, justificativa, evento, QStringLiteral("1"), fuso);
            TRetornoManager r;
            lerRetornoEnvioEvento(resposta, r);
            QString codigo;
            validaRetornoCancelamentoMDFe(r.protocoloCancelamento, r.situacao, codigo, r.dataCancelamento, id_mdfe,
                                          justificativa, r.descricaoSituacao);
        });
    } catch (const std::exception& e) {
        throw ErroMDFe(textoErro(e));
    }
}

void TransporteMDFe::validaRetornoCancelamentoMDFe(const QString& p_numero_protocolo,
                                                   const QString& p_codigo_retorno_sefaz, QString& codigo,
                                                   const QString& pDataCancelamento, double id_mdfe,
                                                   const QString& p_justificativa_cancelamento,
                                                   const QString& p_mensagem_cancelamento) {
    // Set before the check, so the caller's `codigo` holds the authority's code even when the
    // refusal raises.
    codigo = p_codigo_retorno_sefaz;
    if (codigo != u"135") throw ErroMDFe(p_mensagem_cancelamento);
    // Situation and cancellation data change in one statement, so neither is written without the
    // other. The date is expected as day/month/year with a 24-hour time, and USER is the database
    // user of the session.
    s_.execute(QStringLiteral("UPDATE KARVO_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, "
                              "JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER), "
                              "DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_MDFE = 'C' "
                              "WHERE ID_MDFE = :ID_MDFE"),
               {{"PROTOCOLO", p_numero_protocolo},
                {"JUSTIFICATIVA", p_justificativa_cancelamento},
                {"DATA", pDataCancelamento},
                {"ID_MDFE", idBanco(id_mdfe)}});
    log(QString(), CorLog::Verde);
    log(p_mensagem_cancelamento, CorLog::Verde);
}

void TransporteMDFe::encerrarMDFe(double id_mdfe) {
    // Inner joins here: an MDF-e whose company or state is missing finds no row and gets the same
    // notice as one not authorised. The closing date is the one stored in the row, or the
    // database's current day when it is null.
    auto q = s_.prepare(QStringLiteral(
        "SELECT M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO, "
        "TO_CHAR(SYSDATE, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') DATA_HORA_EVENTO, "
        "TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE, "
        "M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO, E.FUSO_HORARIO "
        "FROM KARVO_FIS.MDFE M JOIN KARVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = M.CODIGO_EMPRESA "
        "JOIN KARVO_MAT.ESTADO E ON E.UF = EMP.UF WHERE M.ID_MDFE = :ID_MDFE"));
    q->bind(QStringLiteral("ID_MDFE"), idBanco(id_mdfe));
    q->execute();
    if (!q->next() || q->value(0).toString() != u"A") {
        if (console_.aviso)
            console_.aviso(QString::fromUtf8("Atenção! Somente é permitido encerrar uma MDFe na situação "
                                             "\"Autorizada\"!"));
        return;
    }
    QStringList v;
    // Columns 1 to 7 land one place lower: key v[0], protocol v[1], event time v[2], closing date
    // v[3], state code v[4], municipality v[5], time zone v[6]. A change to the SELECT list must
    // be carried into the call below.
    for (int i = 1; i < 8; ++i) v << q->value(i).toString();
    q.reset();
    const QString chave = v[0].trimmed();
    log(QStringLiteral("Configurando Encerramento..."));
    try {
        hostdb::emTransacao(s_, [&] {
            log(QStringLiteral("Carregando dados Encerramento..."));
            log(QStringLiteral("Recebendo Retorno..."));
            const QString resposta = componente_.EncerrarMDFe(chave, v[1], v[2], QStringLiteral("1"), v[3], v[4], v[5],
                                                              v[6], QString());
            if (console_.validaException) console_.validaException(resposta);
            log(QStringLiteral("Processando retorno..."));
        });
        // The outcome comes from a fresh query rather than from the event's answer. The row is
        // written only when the query says "E"; any other situation is just shown.
        const TRetornoManager r = consultarMDFe(chave, id_mdfe);
        if (r.situacao == u"E") situacoes_->setarSituacaoMDFeEncerrado(r);
        exibirResultadoMDFe(r, console_.log);
    } catch (const std::exception& e) {
        if (console_.erro)
            console_.erro(QString::fromUtf8("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem "
                                            "destacada em vermelho no campo \"Progresso\" !"));
        throw ErroMDFe(textoErro(e));
    }
}

// ---------------------------------------------------------------- e-mail

void TransporteMDFe::gerenciaReenvioEmailsMDFe(const std::vector<MDFeSelecionado>& selecao,
                                               bool pEnviandoAposAutorizacao) {
    QStringList xml;
    for (const MDFeSelecionado& m : selecao) {
        auto q = s_.prepare(QStringLiteral(
            "SELECT SITUACAO_MDFE, ARQUIVO_MDFE, CODIGO_EMPRESA FROM KARVO_FIS.MDFE WHERE ID_MDFE = :ID_MDFE"));
        q->bind(QStringLiteral("ID_MDFE"), idBanco(m.id_mdfe));
        q->execute();
        if (!q->next()) continue;
        // After a send the situation is taken from the database, not from the selection. A resend
        // skips this test and mails the MDF-e in whatever situation it is.
        if (pEnviandoAposAutorizacao && q->value(0).toString() != u"A") continue;
        xml = QStringList{q->value(1).toString()};
        const int empresa = q->value(2).toInt();
        q.reset();
        enviarEmailMDFe(m.chave_acesso, m.id_mdfe, !pEnviandoAposAutorizacao, xml, empresa, m.numero);
    }
}

void TransporteMDFe::enviarEmailMDFe(const QString& chave, double id_mdfe, bool logar, const QStringList& xml,
                                     int codigo_empresa, const QString& numero) {
    // Without the callback the system's temporary folder serves; a callback that answers with an
    // empty path raises. Errors up to the PDF export reach the caller, while those of the mailing
    // are caught below.
    const QString pasta = console_.pastaTemporaria ? console_.pastaTemporaria() : QDir::tempPath();
    if (pasta.isEmpty()) throw ErroMDFe(QString::fromUtf8("A pasta temporária dos documentos não está disponível"));
    const QString arquivoPdf = QDir(pasta).filePath(chave + QStringLiteral(".pdf"));
    const QString arquivoXml = QDir(pasta).filePath(chave + QStringLiteral(".xml"));
    {
        // The inner block closes the file, which flushes it, before it is attached by its path.
        QFile f(arquivoXml);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(xml.join(QLatin1Char('\n')).toUtf8()) < 0)
            throw ErroMDFe(QString::fromUtf8("Não foi possível gravar o XML da MDFe em ") + arquivoXml);
    }
    componente_.ExportarMDFe(xml.join(QLatin1Char('\n')), QString(), arquivoPdf, 1);
    const QString assunto = QString::fromUtf8("Envio de Manifesto Eletrônico de Documentos Fiscais");
    const QString mensagem = QString::fromUtf8("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais");
    try {
        if (logar) {
            log(QStringLiteral("Configurando envio de email..."));
            log(QString::fromUtf8("Carregando parâmetros..."));
        }
        // Q_MDFeEmail: the recipients, each with the company's mail settings.
        auto q = s_.prepare(QStringLiteral("SELECT X.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, "
                                           "P.USUARIO_AUT_SMTP, P.SENHA_EMAIL FROM (") +
                            sqlDestinatariosMDFe() +
                            QStringLiteral(") X, KARVO_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                                           "ORDER BY 1"));
        // ID_MDFE belongs to the text of sqlDestinatariosMDFe, CODIGO_EMPRESA to the outer query.
        // A company with no row in PARAMETROS yields no recipients, so nothing is sent and no
        // error raised.
        q->bind(QStringLiteral("ID_MDFE"), idBanco(id_mdfe));
        q->bind(QStringLiteral("CODIGO_EMPRESA"), codigo_empresa);
        q->execute();
        struct Destino {
            QString email, servidor, remetente, usuario, senha;
            int porta;
        };
        // `porta` is the last member, hence column 3 after 4 and 5 below. All rows are read before
        // the first send, so the query is not held during it.
        std::vector<Destino> destinos;
        while (q->next())
            destinos.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                                q->value(4).toString(), q->value(5).toString(), q->value(3).toInt()});
        q.reset();
        for (const Destino& d : destinos) {
            if (logar) log(QStringLiteral("Enviando email..."));
            // A reference to the component's own settings: they must be complete before
            // EnviaEmailXMLMDFe, and fields not set here keep their values.
            edoc::cte::EmailSettings& e = componente_.EmailSettings;
            e.ServidorSmtp = d.servidor;
            e.Porta = d.porta;
            e.EmailRemetente = d.remetente;
            e.Usuario = d.usuario;
            // Decrypted only into the settings of this send, cleared after it.
            struct Limpa {
                // Runs on an exception too, so a failed send does not leave the password in the
                // component.
                edoc::cte::EmailSettings& e;
                ~Limpa() { e.Senha.clear(); }
            } limpa{e};
            e.Senha = d.senha.isEmpty() || !decifrar_ ? QString() : decifrar_(d.senha);
            e.EmailDestinatario = d.email;
            // Emptied so that copies set for some other message do not go out with this one.
            e.CC.clear();
            e.CCo.clear();
            e.Assunto = assunto;
            e.Mensagem = mensagem;
            componente_.EnviaEmailXMLMDFe(arquivoXml, arquivoPdf, d.email);
            if (logar) {
                log(QStringLiteral("Recuperando retorno..."));
                log(QStringLiteral("! MDFe: ") + numero + QString::fromUtf8(" ! Destinatário :") + d.email, CorLog::Verde);
            }
        }
    } catch (const std::exception& e) {
        // The first failure ends the loop, so the recipients after it get no mail. It is not
        // raised, so gerenciaReenvioEmailsMDFe goes on to the next MDF-e.
        if (console_.habilitarBotoes) console_.habilitarBotoes();
        if (logar) log(textoErro(e), CorLog::Vermelho);
    }
}

}  // namespace edoc::mdfe
