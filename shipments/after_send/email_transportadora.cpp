// The carrier's e-mails of a shipment's invoices, queued in KARVO.NOTIFICACAO.
#include "shipments/after_send/integracoes_romaneio.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include <QDateTime>
#include <QLocale>

namespace edoc::romaneio {

namespace {

// Every note of the shipments that hold a note of key 15, for carriers that
// take e-mails.
const char* const kTransportadora = R"(/*9038*/
SELECT R.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO, NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA,
       NS.DATA_EMISSAO, NF.CHAVE_ACESSO_NFE CHAVE_ACESSO, NS.PESO_BRUTO, NS.VALOR_TOTAL, R.PLACA_VEICULO,
       T.RAZAO_SOCIAL
  FROM KARVO_VEN.ROMANEIO R
  JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE
 WHERE NVL(T.ENVIAR_EMAIL_TRANSPORTADORA, 0) = 1
   AND R.SEQUENCIAL_ROMANEIO IN (SELECT S2.SEQUENCIAL_ROMANEIO
                                   FROM KARVO_MAT.NOTA_SAIDA S2
                                   JOIN KARVO_NFE.NOTA_FISCAL N2 ON N2.SEQUENCIAL_NOTA_SAIDA = S2.SEQUENCIAL_NOTA_SAIDA
                                  WHERE N2.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C
                                                               WHERE C.CHAVE = 15))
 ORDER BY R.SEQUENCIAL_ROMANEIO DESC, NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA)";

// The carrier's addresses with the company's sender and name (the company's
// SMTP settings are not read).
const char* const kDadosEmail = R"(/*9038*/
SELECT DISTINCT TRIM(EE.EMAIL) DESTINO, EMP.MAIL_FATURAMENTO_SAIDA REMETENTE, EMP.RAZAO_SOCIAL
  FROM KARVO_VEN.TRANSPORTADORA T
  JOIN KARVO_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE
  JOIN KARVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = :codigo_empresa
 WHERE T.SEQUENCIAL_TRANSPORTADORA = :sequencial_transportadora
   AND TRIM(EE.EMAIL) IS NOT NULL
 ORDER BY 1)";

// ENVIADO starts at 0: the row only queues the message, and nothing is mailed from here.
// DATA_CRIACAO is cut to the day.
const char* const kInserir = R"(INSERT INTO KARVO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,
    USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)
VALUES (:id_notificacao, :id_processo_notificacao, TRUNC(SYSDATE), TRIM(USER), 'E', :remetente, :destinatario,
        :assunto, :mensagem, 0, 'KARVO_NFE.NOTA_FISCAL', :chave, :codigo_empresa))";

// One row of kTransportadora, with the note's values already formatted as the message prints them.
// autoTexto stays a QVariant so that a null survives until it is bound.
struct Linha {
    qint64 romaneio = 0, transportadora = 0;
    QVariant autoTexto;
    QString pedido, nota, data, chave, peso, valor, placa, razao;
};

struct Destino {
    QString destino, remetente;
};

// Fixed notation without decimals keeps long numbers whole: 1234567 gives "1234567", where the
// default format would give "1.23457e+06". Null gives an empty text, not "0".
QString numero(const QVariant& v) {
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0);
}

// Fills the markers that hold for the whole shipment, in upper or lower case: with shipment
// 184001, "<Sequencial_Romaneio>" becomes "184001". Other markers stay in the text, among them
// <lista_dados_notas>, which is filled once the group's list is complete.
QString substitui(QString texto, const Linha& l, const QString& empresa) {
    const std::pair<const char*, QString> marcas[] = {
        {"<placa_veiculo>", l.placa},
        {"<sequencial_romaneio>", QString::number(l.romaneio)},
        {"<razao_social_empresa>", empresa},
        {"<razao_social_transportadora>", l.razao},
    };
    for (const auto& [marca, valor] : marcas) texto.replace(QLatin1String(marca), valor, Qt::CaseInsensitive);
    return texto;
}

}  // namespace

// Walks the whole dataset and leaves its cursor at the end, so a caller that needs its current row
// must restore it. A null or closed dataset gives an empty list, the same as one without rows.
std::vector<NotaSelecionada> notasSelecionadas(TQuery* selecao) {
    std::vector<NotaSelecionada> notas;
    if (!selecao || !selecao->Active()) return notas;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        notas.push_back({selecao->FieldByName("SITUACAO")->AsString(), selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat(),
                         int(selecao->FieldByName("CODIGO_EMPRESA")->AsInteger())});
    return notas;
}

void IntegracoesRomaneio::EnviarEmailTransportadora(const std::vector<NotaSelecionada>& notas) {
    // Key 15 is this method's working list in CLAUSULA_IN. It is emptied first, even when no notes
    // were given, so that notes of an earlier call cannot select shipments again.
    s_.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 15"));
    // Only notes in situation 'A' select shipments. The query then brings in all the notes of
    // those shipments that have an NF-e record, not just the selected ones.
    for (const NotaSelecionada& n : notas)
        if (n.situacao == QLatin1String("A"))
            s_.execute(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, :n)"),
                       {{QStringLiteral("n"), n.id_nota_fiscal}});
    if (notas.empty()) return;
    // The selection's last note keys the notifications and names the company.
    const double chave = notas.back().id_nota_fiscal;
    const int empresa = notas.back().codigo_empresa;

    // All rows are read before any message is built, because the grouping below looks ahead to the
    // next row. The block also releases this query before the others run.
    std::vector<Linha> linhas;
    {
        auto q = s_.prepare(QString::fromUtf8(kTransportadora));
        q->execute();
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        while (q->next()) {
            Linha l;
            l.romaneio = q->value(0).toLongLong();
            l.transportadora = q->value(1).toLongLong();
            l.autoTexto = q->value(2);
            l.pedido = numero(q->value(3));
            l.nota = numero(q->value(4));
            l.data = q->value(5).toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
            l.chave = q->value(6).toString();
            // Brazilian separators: a weight of 12345.6 prints as "12.345,600" and a value of
            // 12345.6 as "12.345,60".
            l.peso = br.toString(q->value(7).toDouble(), 'f', 3);
            l.valor = br.toString(q->value(8).toDouble(), 'f', 2);
            l.placa = q->value(9).toString();
            l.razao = q->value(10).toString();
            linhas.push_back(l);
        }
    }
    // Also reached when no note was in situation 'A' or no carrier takes e-mails; it ends without
    // a log line.
    if (linhas.empty()) return;

    log(QString::fromUtf8("Enviando e-mail para Transportadora ..."), Cor::Preto);
    bool aberto = false;
    QString lista, assunto, mensagem;
    bool temTexto = false;
    QVariant processo;
    std::vector<Destino> destinos;
    int contador = 0;
    // Each pass adds one note to the list, and a message closes at the end of a shipment or at ten
    // notes. The query's order by shipment keeps a shipment's notes together, which the comparison
    // with the next row relies on.
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        // The first note of each group loads the addresses and the text again, so a second message
        // of the same shipment repeats these two queries.
        if (!aberto) {
            aberto = true;
            destinos.clear();
            QString razaoEmpresa;
            auto d = s_.prepare(QString::fromUtf8(kDadosEmail));
            d->bind(QStringLiteral("codigo_empresa"), empresa);
            d->bind(QStringLiteral("sequencial_transportadora"), l.transportadora);
            d->execute();
            while (d->next()) {
                destinos.push_back({d->value(0).toString(), d->value(1).toString()});
                // The company's name comes with the address rows. Without an address it stays
                // empty, but then no message is queued either.
                razaoEmpresa = d->value(2).toString();
            }
            auto t = s_.prepare(QStringLiteral(
                "SELECT ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO FROM KARVO.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :id"));
            t->bind(QStringLiteral("id"), l.autoTexto);
            t->execute();
            // A null ID_AUTO_TEXTO equals no row, so a carrier without a text and one whose text
            // is gone both end up here as false.
            temTexto = t->next();
            assunto = temTexto ? substitui(t->value(0).toString(), l, razaoEmpresa) : QString();
            mensagem = temTexto ? substitui(t->value(1).toString(), l, razaoEmpresa) : QString();
            processo = temTexto ? t->value(2) : QVariant();
        }
        const QString crlf = QStringLiteral("\r\n");
        lista += QStringLiteral("     Pedido: ") + l.pedido + crlf + QStringLiteral("     Nota: ") + l.nota + crlf +
                 QStringLiteral("     Data: ") + l.data + crlf + QStringLiteral("     Chave de Acesso: ") + l.chave +
                 crlf + QStringLiteral("     Peso Bruto: ") + l.peso + QStringLiteral(" Kg ") + crlf +
                 QStringLiteral("     Valor Total: R$ ") + l.valor + crlf + crlf;
        ++contador;
        const bool ultima = i + 1 == linhas.size();
        const bool mesmo = !ultima && linhas[i + 1].romaneio == l.romaneio;
        // With 23 notes in one shipment, the messages hold 10, 10 and 3 notes, and the first two
        // end in "CONTINUE...". With exactly 10, the last note has no successor in the shipment,
        // so a single message goes out without that mark.
        if (mesmo && contador <= 9) continue;
        if (mesmo && contador == 10) lista += QStringLiteral("CONTINUE...");
        // A text without the marker is queued without the notes' data.
        const QString corpo = QString(mensagem).replace(QLatin1String("<lista_dados_notas>"), lista, Qt::CaseInsensitive);
        contador = 0;
        const QString transportadora = QString::number(l.transportadora);
        // The missing text is tested first, so a carrier lacking both text and addresses gets only
        // this line. It repeats for each group: three times for a shipment of 23 notes.
        if (!temTexto) {
            log(QString::fromUtf8("Texto de E-mail da Transportadora (") + transportadora +
                    QString::fromUtf8(") não configurado!"),
                Cor::Preto);
        } else if (destinos.empty()) {
            log(QString::fromUtf8("Nenhum e-mail da Transportadora (") + transportadora + QString::fromUtf8(") configurado!"),
                Cor::Preto);
        } else {
            bool algum = false;
            for (const Destino& d : destinos) {
                // This stands outside the try: a null id throws out of the method and ends the run
                // for the remaining shipments too, while a failed insert costs only its own
                // address.
                const QVariant id = s_.scalar(QStringLiteral("SELECT KARVO.SQ_NOTIFICACAO.NEXTVAL FROM DUAL"));
                if (id.isNull())
                    throw std::runtime_error("Sequence KARVO.SQ_NOTIFICACAO n\xc3\xa3o existe!");
                try {
                    s_.execute(QString::fromUtf8(kInserir), {{QStringLiteral("id_notificacao"), id},
                                                             {QStringLiteral("id_processo_notificacao"), processo},
                                                             {QStringLiteral("remetente"), d.remetente},
                                                             {QStringLiteral("destinatario"), d.destino},
                                                             {QStringLiteral("assunto"), assunto},
                                                             {QStringLiteral("mensagem"), corpo},
                                                             {QStringLiteral("chave"), chave},
                                                             {QStringLiteral("codigo_empresa"), empresa}});
                    // One address queued is enough for the success line, which is written once per
                    // group and not once per address.
                    algum = true;
                } catch (const std::exception&) {
                    log(QString::fromUtf8("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"),
                        Cor::Preto);
                }
            }
            if (algum)
                log(QString::fromUtf8("E-mail do Romaneio (") + QString::number(l.romaneio) +
                        QString::fromUtf8(") enviado para Transportadora (") + transportadora + QStringLiteral(")."),
                    Cor::Preto);
        }
        // Makes the next row open a new group, whether it continues this shipment or starts
        // another.
        aberto = false;
        lista.clear();
    }
    // Written whenever there were notes to handle, even if no message could be queued.
    log(QString::fromUtf8("Envio de email para Transportadora finalizado."), Cor::Preto);
}

}  // namespace edoc::romaneio
