#include "edoc/nfe/component/email_nfe.h"

#include "edoc/shared/diretorio_temp.h"
#include "edoc/nfe/print/danfe.h"

#include <hostdb/hostdb.h>
#include <mail/smtp.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace edoc::nfe {

namespace {

void gravaPrivado(const QString& arquivo, const QByteArray& dados) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
        throw ErroTransmissao(QStringLiteral("Não foi possível gravar ") + arquivo);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

EmailNFe::EmailNFe(hostdb::Session& s, ConsoleEmail console) : s_(s), console_(std::move(console)) {}

void EmailNFe::log(const QString& t, CorLog c, bool mostrar) const {
    if (mostrar && console_.log) console_.log(t, c);
}

void EmailNFe::enviarEmailNFe(const QString& chave, double, double entidade, const QString& numero, const QString& nome,
                              int empresa, const QStringList& xml, bool mostrar) {
    // The key names the files: digits only, or nothing is written.
    static const QRegularExpression k44(QStringLiteral("^[0-9]{44}$"));
    if (!k44.match(chave).hasMatch())
        throw ErroTransmissao(QStringLiteral("Chave de acesso inválida para o e-mail da nota ") + numero);
    QString pasta = console_.pastaTemporaria.isEmpty() ? GetNomeDiretorioTemp() : console_.pastaTemporaria;
    if (pasta.isEmpty()) throw ErroTransmissao(QStringLiteral("Pasta temporária do usuário indisponível"));
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    const QString arquivoXml = pasta + chave + QStringLiteral(".xml");
    const QString arquivoPdf = pasta + chave + QStringLiteral(".pdf");
    const QString textoXml = xml.join(QLatin1Char('\n'));
    gravaPrivado(arquivoXml, textoXml.toUtf8());
    ExportarDanfe(QStringLiteral("1"), textoXml, QStringLiteral("Danfe/retrato.rtm"), 1, arquivoPdf);
    QFile(arquivoPdf).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    try {
        const QString assunto = QString::fromUtf8("NOTA FISCAL ELETRÔNICA : ") + numero;
        const QString mensagem = QString::fromUtf8("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica");
        log(QStringLiteral("Configurando envio de email..."), CorLog::Preto, mostrar);
        log(QString::fromUtf8("Carregando parâmetros..."), CorLog::Preto, mostrar);
        auto q = s_.prepare(QStringLiteral(
            "SELECT E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, "
            "P.USUARIO_AUT_SMTP, P.SENHA_EMAIL FROM KARVO_VEN.ENTIDADE_EMAIL E, KARVO_NFE.PARAMETROS P "
            "WHERE E.ID_ENTIDADE = :id_entidade AND E.TIPO_MAIL = 'FA' AND P.CODIGO_EMPRESA = :codigo_empresa "
            "GROUP BY E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, "
            "P.USUARIO_AUT_SMTP, P.SENHA_EMAIL ORDER BY MIN(E.ID_ENTIDADE_EMAIL)"));
        q->bind(QStringLiteral("id_entidade"), entidade);
        q->bind(QStringLiteral("codigo_empresa"), empresa);
        q->execute();
        struct Linha {
            QString email, servidor, remetente, usuario, senha;
            int porta;
        };
        std::vector<Linha> linhas;
        while (q->next())
            linhas.push_back({q->value(1).toString(), q->value(3).toString(), q->value(4).toString(),
                              q->value(6).toString(), q->value(7).toString(), q->value(5).toInt()});
        q.reset();
        if (linhas.empty()) {
            log(QStringLiteral("Não  existe email cadastrado para destinatário: ") + nome + QStringLiteral(", nota :") +
                    numero,
                CorLog::Vermelho, mostrar);
            return;
        }
        const QByteArray pdf = le(arquivoPdf), dadosXml = le(arquivoXml);
        for (const Linha& l : linhas) {
            if (!mail::addressUsable(l.email.trimmed())) {
                log(QString::fromUtf8("E-mail inválido ignorado para destinatário: ") + nome, CorLog::Vermelho, mostrar);
                continue;
            }
            log(QStringLiteral("Enviando email..."), CorLog::Preto, mostrar);
            mail::Server servidor;
            servidor.host = l.servidor.trimmed();
            servidor.port = l.porta > 0 ? l.porta : 25;
            servidor.user = l.usuario;
            servidor.auth = !l.usuario.trimmed().isEmpty();
            servidor.password = servidor.auth && console_.decifrar ? console_.decifrar(l.senha) : QString();
            servidor.caFile = console_.caFile;
            servidor.timeoutMs = console_.timeoutMs;
            servidor.finalReplyMs = console_.timeoutMs;
            mail::Message m;
            m.from = l.remetente.trimmed();
            m.to = {l.email.trimmed()};
            m.subject = assunto;
            m.body = mensagem;
            m.attachments.push_back({chave + QStringLiteral(".pdf"), pdf, "application/pdf"});
            m.attachments.push_back({chave + QStringLiteral(".xml"), dadosXml, "application/xml"});
            mail::send(servidor, m);
            log(QStringLiteral("Recuperando retorno..."), CorLog::Preto, mostrar);
            log(QStringLiteral("! Nota: ") + numero + QStringLiteral(" ! Destinatário :") + nome, CorLog::Verde, mostrar);
        }
    } catch (const std::exception& e) {
        if (console_.habilitarBotoes) console_.habilitarBotoes();
        log(QString::fromUtf8(e.what()), CorLog::Vermelho, mostrar);
    }
}

void EmailNFe::gerenciaReenvioemails(const std::vector<NotaEmail>& notas, bool aposAutorizacao) {
    for (const NotaEmail& n : notas) {
        if (aposAutorizacao && n.situacao != QLatin1String("A")) continue;
        enviarEmailNFe(n.chave_acesso, n.id_nota_fiscal, n.id_entidade_dest, n.numero_documento, n.nome_dest,
                       n.codigo_empresa, n.arquivo_nfe.split(QLatin1Char('\n')), !aposAutorizacao);
    }
}

}  // namespace edoc::nfe
