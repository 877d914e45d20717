/*
 * Sends service invoices to the Manager over HTTP, asks it for their outcome and applies that
 * outcome to the notes. A batch is marked as in processing, built and posted; a reply line yields
 * a handle, which is resolved and consulted, or names a note that already exists, which is
 * consulted by RPS. The consult's reply passes through lerRetornoNFSe(), aplicarSituacaoNFSe() and
 * the log, in that order. resolverNFSe() takes the same last steps for notes whose outcome is
 * open. Errors travel as exceptions and are caught per reply line or per note, so the rest still
 * run.
 */
#include "edoc/nfse/manager/envio_nfse.h"

#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "edoc/nfe/component/notas_nfe.h"
#include "edoc/nfse/records/registro_nfse.h"
#include "framework/routines/utilities.h"

#include <data/format.h>
#include <hostdb/hostdb.h>

#include <QRegularExpression>

namespace edoc::nfse {

// lerLinhaConsultaNFSe() reads these eleven fields by position, so the order here and the indexes
// there have to change together.
const char* const kCamposConsulta =
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc";

namespace {

QString enc(const QString& t) { return CodificaURL(t); }

QStringList linhas(const QString& t) {
    QString u = t;
    // CRLF goes first, or it would count as two breaks. Empty text still yields one empty line.
    u.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return u.split(u'\n');
}

// The text after `marca` (any case) up to the next ")".
QString entreParenteses(const QString& linha, const QString& marca) {
    const qsizetype p = linha.indexOf(marca, 0, Qt::CaseInsensitive);
    if (p < 0) return {};
    const qsizetype inicio = p + marca.size();
    const qsizetype fim = linha.indexOf(u')', inicio);
    return fim < 0 ? linha.mid(inicio) : linha.mid(inicio, fim - inicio);
}

bool soDigitos(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(t).hasMatch();
}

bool seriePlana(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    return re.match(t).hasMatch();
}

// Goes through qint64 because QString::number() on the double would shorten 1234567 to
// 1.23457e+06. A fraction is dropped.
QString idTexto(double id) { return QString::number(qint64(id)); }

}  // namespace

// Uses the first line of the reply and pads it to eleven fields, so the indexes below hold for a
// short one. With ; as delimiter, 10;77;;AUTORIZADA gives protocol 10, integration id 77, no
// reason and the situation word, and seven empty fields are added.
TRetornoManager lerLinhaConsultaNFSe(const QString& linha, const QString& delimitador) {
    // The consult's own fields in the places of the console's reader, which
    // turns the manager's words into letters: protocol, integration id (as
    // the key), no return code, reason, situation, e-mail flag, addresses,
    // cancellation and authorisation dates, RPS number and series,
    // cancellation protocol.
    QStringList c = linhas(linha).value(0).split(delimitador);
    while (c.size() < 11) c << QString();
    for (QString& v : c) v = v.trimmed();
    const QStringList lugares{c[0], c[1], QString(), c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10]};
    TRetornoManager r;
    manager::lerRetornoConsulta(lugares.join(delimitador), delimitador, 0, manager::AbaRetorno::NFSe, nullptr, r);
    r.digitoChaveAcesso.clear();
    r.descricaoSituacao = c[3];
    return r;
}

// Empty text means the e-mail may be sent. For 10 in A, 11 in P and 12 in C the message names 11.
// An empty selection has no refused number, so it gets past the first test and is caught by the
// second.
QString verificaSelecaoReenviarEmailNFSe(const std::vector<NFSeSelecionada>& selecao) {
    QStringList numeros;
    for (const NFSeSelecionada& n : selecao)
        if (!n.situacao.startsWith(u'A') && !n.situacao.startsWith(u'C')) numeros << n.numero;
    if (!numeros.isEmpty())
        return QStringLiteral("Para a(s) NFSe(s) ") + numeros.join(u',') +
               QString::fromUtf8(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                                 "NFSes Autorizadas ou Canceladas! ");
    if (selecao.empty()) return QString::fromUtf8("Atenção! Selecione uma NFS-e para prosseguir! ");
    return {};
}

// The parameter console has been moved from by the time registro_ is built, so the printer is read
// from console_, which has to be declared before registro_.
NFSeManager::NFSeManager(hostdb::Session& s, manager::ClienteManager& cliente, ConsoleNFSe console)
    : s_(s), cliente_(cliente), console_(std::move(console)),
      registro_(std::make_unique<RegistroNFSe>(s, console_.impressora)) {}

NFSeManager::~NFSeManager() = default;

void NFSeManager::log(const QString& t, CorLog c) const {
    if (console_.log) console_.log(t, c);
}

void NFSeManager::validaException(const QString& retorno) const {
    manager::validaException(retorno, console_.delimitador);
}

// ---------------------------------------------------------------- send

void NFSeManager::enviarLoteNFSe(const std::vector<NFSeSelecionada>& selecao) {
    log(QStringLiteral("Montando lote de envio NFSe..."));
    QStringList lote{QStringLiteral("formato=tx2")};
    if (!layoutQuarvel(console_.cidade)) lote << QStringLiteral("padrao=TecnoNFSe");
    lote << QStringLiteral("nomecidade=") + console_.cidade;
    nfe::NotasNFe notas(s_);
    QString ultimo;
    for (const NFSeSelecionada& n : selecao) {
        // Marked before the batch is posted: if the reply is lost or unreadable the note stays in
        // processing, where resolverNFSe() can settle it, instead of looking unsent.
        notas.setarNFeProcessamento(n.id_nota_fiscal);
        TNFe nfe;
        nfe.id_nota = int(n.id_nota_fiscal);
        registro_->gerarNFSe(nfe, console_.cidade);
        lote << nfe.NFe;
        ultimo = n.numero;
        log(QStringLiteral("NFSe ") + n.numero + QStringLiteral(" adicionada ao lote."));
    }
    log(QStringLiteral("Enviando Lote...aguardando retorno..."));
    const QString caminho = QStringLiteral("/ManagerAPIWeb/nfse/envia");
    const QString resposta = cliente_.post(caminho, {QStringLiteral("arquivo=") + enc(lote.join(QStringLiteral("\r\n")))});
    // Not one line of it can be taken: the notes stay in processing, for the resolve.
    if (manager::respostaIlegivel(resposta)) {
        log(manager::textoRespostaIlegivel(QStringLiteral("O Manager eDoc"), QStringLiteral("ao envio do lote de NFS-e"),
                                           caminho, resposta) +
                QString::fromUtf8(" Nada foi registrado como autorizado; as notas do lote ficam em processamento."),
            CorLog::Vermelho);
        if (console_.remarcar) console_.remarcar();
        return;
    }
    bool fim = false;
    for (const QString& linha : linhas(resposta)) {
        // One try per line, so a failing note is logged and the lines after it are still handled.
        try {
            tratarLinhaEnvio(linha, ultimo, fim);
        } catch (const std::exception& e) {
            log(QString::fromUtf8(e.what()), CorLog::Vermelho);
            if (console_.remarcar) console_.remarcar();
        }
        if (fim) break;
    }
}

// linha is a copy because a consult's reply replaces it; both branches that go on end with such a
// reply for the common steps at the bottom.
void NFSeManager::tratarLinhaEnvio(QString linha, const QString& ultimoNumero, bool& fim) {
    if (linha.contains(QLatin1String("EspdManNFSeJaExiste"), Qt::CaseInsensitive)) {
        linha = tratarNFSeJaExistente(linha);
    } else {
        // With ; as delimiter, 987;x gives the handle 987. A blank line or an empty first field
        // ends the reply; a line without the delimiter goes on with an empty handle and fails the
        // digit test.
        const qsizetype p = linha.indexOf(console_.delimitador);
        const QString handle = p < 0 ? QString() : linha.left(p).trimmed();
        if (linha.trimmed().isEmpty() || (p >= 0 && handle.isEmpty())) {
            fim = true;
            return;
        }
        // Comes ahead of the digit test, so the manager's own error is reported rather than the
        // general message.
        validaException(linha);
        // The handle travels in the resolve and the consult: nothing but a number.
        if (!soDigitos(handle))
            throw ErroNFSe(QString::fromUtf8("Retorno não reconhecido do Manager eDoc: ") + linha.left(200));
        if (console_.informarChave) console_.informarChave(ultimoNumero);
        // The resolve has to come before the consult, whose reply is the outcome that gets
        // applied.
        cliente_.post(QStringLiteral("/ManagerAPIWeb/nfse/resolve"),
                      {QStringLiteral("NomeCidade=QuarvelSP"), QStringLiteral("Handle=") + handle});
        linha = consultarNFSePorHandle(handle);
    }
    validaException(linha);
    const TRetornoManager r = lerRetornoNFSe(linha);
    aplicarSituacaoNFSe(r);
    registrarRetornoNoLog(r, QStringLiteral("NFS-e"));
}

QString NFSeManager::tratarNFSeJaExistente(const QString& linha) {
    // A line with rps(123) and série(1) leads to a consult for number 123, series 1. A missing
    // part gives empty text, which consultarNFSePorRps() refuses.
    const QString rps = entreParenteses(linha, QStringLiteral("rps(")).trimmed();
    const QString serie = entreParenteses(linha, QString::fromUtf8("série(")).trimmed();
    const QString r = consultarNFSePorRps(rps, serie);
    validaException(r);
    // Said to exist but not found: no empty outcome line, the reason instead.
    if (r.trimmed().isEmpty() || !nfseEncontrada(r))
        throw ErroNFSe(QString::fromUtf8("O Manager eDoc informou que a NFS-e do RPS %1 série %2 já existe, mas a "
                                         "consulta pelo RPS não a encontrou; nada foi alterado.")
                           .arg(rps, serie));
    return r;
}

// ---------------------------------------------------------------- consults

QString NFSeManager::consulta(const QString& filtro, const QString& visao) {
    // filtro is inserted as it is, so callers encode the values they put in it and write spaces as
    // +. visao is the name of the view parameter, not its value.
    return cliente_.get(QStringLiteral("/ManagerAPIWeb/nfse/consulta?Campos=") + QLatin1String(kCamposConsulta) +
                        QLatin1Char('&') + visao + QStringLiteral("=TspdNFSe&Filtro=") + filtro);
}

QString NFSeManager::consultarNFSePorHandle(const QString& handle) {
    return consulta(QStringLiteral("handle=") + enc(handle));
}

QString NFSeManager::consultarNFSePorIntegracao(double id_nota_fiscal) {
    return consulta(QStringLiteral("idintegracao=") + idTexto(id_nota_fiscal));
}

QString NFSeManager::consultarNFSePorRps(const QString& numero, const QString& serie) {
    // Both values can come from the text of a reply, so they are checked before they enter the
    // filter. The company's CNPJ is added to keep the match to its own notes.
    if (!soDigitos(numero) || !seriePlana(serie))
        throw ErroNFSe(QString::fromUtf8("RPS inválido no retorno do Manager eDoc (número \"") + numero.left(30) +
                       QString::fromUtf8("\", série \"") + serie.left(30) + QStringLiteral("\")."));
    return consulta(QStringLiteral("cnpj=") + enc(console_.cnpj) + QStringLiteral("+and+nrps=") + enc(numero) +
                        QStringLiteral("+and+serie=") + enc(serie),
                    QStringLiteral("Visao"));
}

// A reply without NENHUM counts as found, even an empty one; tratarNFSeJaExistente() tests for
// empty text on its own.
bool NFSeManager::nfseEncontrada(const QString& retorno) {
    return !retorno.toUpper().contains(QLatin1String("NENHUM"));
}

QString NFSeManager::buscarHandleNFSe(double id_nota_fiscal) {
    const QString id = data::floatToStr(id_nota_fiscal);
    // With limite=1 and handle as the single field, the reply itself is taken as the handle and
    // just trimmed.
    const QString r = cliente_.get(
        QStringLiteral("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=") +
        enc(console_.cnpj) + QStringLiteral("+and+idintegracao=") + enc(id));
    if (r.toUpper().contains(QLatin1String("NENHUM")))
        throw ErroNFSe(QString::fromUtf8("NFSe não encontrada no Manager e-Doc! CNPJ ") + console_.cnpj +
                       QString::fromUtf8("Código Integração: ") + id);
    return r.trimmed();
}

void NFSeManager::descartarNFSe(double id_nota_fiscal) {
    try {
        const QString handle = buscarHandleNFSe(id_nota_fiscal);
        const QString r = cliente_.post(QStringLiteral("/ManagerAPIWeb/nfse/descarta"),
                                        {QStringLiteral("NomeCidade=") + enc(QStringLiteral("Quarvel")),
                                         QStringLiteral("handle=") + enc(handle)});
        validaException(r);
    } catch (const std::exception& e) {
        // Rethrown with a prefix rather than swallowed, so that aplicarSituacaoNFSe() stops before
        // it changes the note's state.
        throw ErroNFSe(QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- reading and applying

TRetornoManager NFSeManager::lerRetornoNFSe(const QString& linha) const {
    TRetornoManager r = lerLinhaConsultaNFSe(linha, console_.delimitador);
    // The key place carries the integration id, which is the note's own id: 77 becomes
    // id_documento 77. An empty one is skipped, and text that is no integer throws before a note
    // is touched.
    if (!r.chaveAcesso.isEmpty()) {
        bool ok = false;
        const qint64 id = r.chaveAcesso.toLongLong(&ok);
        if (!ok) throw ErroNFSe(QStringLiteral("'") + r.chaveAcesso.left(40) + QStringLiteral("' is not a valid integer value"));
        r.id_documento = double(id);
    }
    const QString palavra = r.situacao.toUpper();
    // Both words are treated as D, which makes aplicarSituacaoNFSe() discard the note at the
    // manager and put it back in typing here.
    if (palavra == u"REGISTRADA" || palavra == u"PENDENTE") r.situacao = QStringLiteral("D");
    if (r.descricaoRetorno.isEmpty()) r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

// Picks the change by the situation letter; a letter other than A, G, C, P or D changes nothing. A
// cancellation is left to the console's callback and has no effect without one.
void NFSeManager::aplicarSituacaoNFSe(const TRetornoManager& r) {
    nfe::NotasNFe notas(s_);
    const double id = r.id_documento;
    if (r.situacao == u"A") {
        notas.setarNFeAutorizada(id, r.situacao, r.protocolo, r.dataAutorizacao);
    } else if (r.situacao == u"G") {
        notas.denegarNFe(id);
    } else if (r.situacao == u"C") {
        if (console_.setarSituacaoNFeCancelada) console_.setarSituacaoNFeCancelada(r);
    } else if (r.situacao == u"P") {
        notas.setarNFeProcessamento(id);
    } else if (r.situacao == u"D") {
        // The discard goes first: if it throws, the note keeps its state instead of being open for
        // typing here while the manager still holds it.
        descartarNFSe(id);
        notas.setarNFeDigitacao(id);
    }
}

void NFSeManager::registrarRetornoNoLog(const TRetornoManager& r, const QString& rotulo) {
    const QString inicio = rotulo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : ");
    const QString& s = r.situacao;
    // A and C are logged in green with the description alone. The rest add the return code, in red
    // for P, D and G and in black otherwise.
    if (s == u"C" || s == u"A") {
        log(inicio + r.descricaoRetorno, CorLog::Verde);
        return;
    }
    const QString linha = inicio + QStringLiteral("Código ") + r.codigoRetorno.trimmed() + QStringLiteral("  ") +
                          r.descricaoRetorno;
    log(linha, s == u"P" || s == u"D" || s == u"G" ? CorLog::Vermelho : CorLog::Preto);
}

// ---------------------------------------------------------------- resolve

void NFSeManager::resolverNFSe(const std::vector<NFSeSelecionada>& selecao) {
    log(QStringLiteral("Resolvendo..."));
    nfe::NotasNFe notas(s_);
    for (const NFSeSelecionada& n : selecao) {
        // A failed consult is logged and the loop moves on with the note's state unchanged. The
        // note goes back to typing when both consults answered and neither found it, so an error
        // is not mistaken for a missing note.
        try {
            log(QStringLiteral("NFSe ") + n.numero);
            log(QStringLiteral("Consultando primeira tentativa..."));
            QString r = consultarNFSePorIntegracao(n.id_nota_fiscal);
            validaException(r);
            if (!nfseEncontrada(r)) {
                log(QString::fromUtf8("  NFSe não localizada..."));
                log(QStringLiteral("Consultando segunda tentativa......"));
                r = consultarNFSePorRps(n.numero, n.serie);
                validaException(r);
            }
            if (nfseEncontrada(r)) {
                log(QStringLiteral("Resolvendo NFSe..."));
                const TRetornoManager lido = lerRetornoNFSe(r);
                aplicarSituacaoNFSe(lido);
                registrarRetornoNoLog(lido, QStringLiteral("NFS-e"));
            } else {
                notas.setarNFeDigitacao(n.id_nota_fiscal);
                log(QString::fromUtf8("  NFSe não localizada, envie-a novamente..."));
            }
        } catch (const std::exception& e) {
            log(QString::fromUtf8(e.what()), CorLog::Vermelho);
            if (console_.remarcar) console_.remarcar();
        }
    }
}

// ---------------------------------------------------------------- e-mail

void NFSeManager::enviarEmailNFSe(double id_nota_fiscal, const QString& nome_dest, const QString& numero_documento,
                                  double id_entidade_dest) {
    try {
        log(QStringLiteral("Configurando envio de email..."));
        log(QString::fromUtf8("Carregando parâmetros..."));
        // GROUP BY removes repeated addresses, so one address gets one message.
        auto q = s_.prepare(QStringLiteral(
            "SELECT /*9038*/ E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL FROM KARVO_VEN.ENTIDADE_EMAIL E"
            " WHERE E.ID_ENTIDADE = :id_entidade AND E.TIPO_MAIL = 'FA'"
            " GROUP BY E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL ORDER BY E.EMAIL"));
        q->bind(QStringLiteral("id_entidade"), qint64(id_entidade_dest));
        q->execute();
        QStringList enderecos;
        while (q->next()) enderecos << q->value(1).toString();
        q.reset();
        if (enderecos.isEmpty()) {
            log(QString::fromUtf8("Não existe email cadastrado para destinatário: ") + nome_dest +
                    QStringLiteral(", nota :") + numero_documento,
                CorLog::Vermelho);
            return;
        }
        // Looked up once for the whole address list; when the note is not found this throws and no
        // message goes out.
        const QString handle = buscarHandleNFSe(id_nota_fiscal);
        for (const QString& email : enderecos) {
            QString texto;
            const std::pair<QString, QString> campos[] = {
                {QStringLiteral("EmailTomador"), email},
                {QStringLiteral("Handle"), handle},
                {QStringLiteral("CNPJ"), console_.cnpj},
                {QStringLiteral("NomeCidade"), console_.cidade},
                {QStringLiteral("EmailCCo"), QString()},
                {QStringLiteral("EmailCC"), QString()},
                {QStringLiteral("Assunto"), QString::fromUtf8("Envio de Nota de Serviço Eletronica - ") + numero_documento},
                {QStringLiteral("Texto"),
                 QStringLiteral("Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: ") +
                     numero_documento}};
            // Empty fields, such as the two copy addresses, are left out of the text instead of
            // being sent as a bare name.
            for (const auto& [nome, valor] : campos)
                if (!valor.isEmpty()) texto += nome + u'=' + valor + QStringLiteral("\r\n");
            log(QStringLiteral("Enviando email..."));
            // The block of name=value lines is encoded as one piece, so its line breaks and =
            // signs arrive as data. A refusal throws out of the loop, and the remaining addresses
            // get no message.
            const QString r = cliente_.post(QStringLiteral("/ManagerAPIWeb/nfse/email"), {enc(texto)});
            log(QStringLiteral("Recuperando retorno..."));
            validaException(r);
            log(QString(r).remove(QStringLiteral("OK,")) + QStringLiteral("! Nota: ") + numero_documento +
                    QString::fromUtf8(" ! Destinatário :") + nome_dest,
                CorLog::Verde);
        }
    } catch (const std::exception& e) {
        // Errors end here and are not passed to the caller; on this path the callback enables the
        // buttons again before the reason is logged.
        if (console_.habilitarBotoes) console_.habilitarBotoes();
        log(QString::fromUtf8(e.what()), CorLog::Vermelho);
    }
}

}  // namespace edoc::nfse
