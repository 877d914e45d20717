/*
 * Turns one stored title into a series of instalments. The title's number is split into prefix and
 * instalment, the count goes on from there, and each round formats a number, checks that it is
 * free and inserts a copy of the title's row. Each insert has its own transaction, so a stop
 * halfway keeps what was written before it. The result always describes the last committed
 * instalment.
 */
#include "receivables/instalments/parcelas_titulo_receber.h"

namespace receivables {

namespace {

// The columns an instalment copies unchanged from its title.
const char* kCopiadas =
    "SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO, CODIGO_CLIENTE, "
    "SEQUENCIAL_ESPECIE_TITULO, CODIGO_TIPO_BAIXA, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR, "
    "SEQUENCIAL_BORDERO, DATA_EMISSAO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, DATA_BAIXA, "
    "VALOR_RECEBIDO, ORIGEM, JUSTIFICATIVA, USUARIO_BAIXA, COMISSAO, TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, "
    "DATA_REABERTURA, NUMERO_TITULO_BANCO, DATA_COMISSAO, ABATIMENTO, DESPESAS, NUMERO_COBRANCA, "
    "NUMERO_RECNO_DATAFLEX, CODIGO_REPRESENTANTE_BAIXA, SEQUENCIAL_AD, CODIGO_INDICE, CODIGO_BANCO, "
    "SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE, OBSERVACAO, DATA_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA, "
    "VALOR_LUCRO_PERDA, ID_CONTRATO, ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE_EMITENTE, "
    "CODIGO_OBJETO_CUSTO";

}  // namespace

NumeroParcela DivideNumeroParcela(const QString& numero, const QString& separador) {
    const QString sep = separador.isEmpty() ? QStringLiteral("/") : separador;
    QString formatado = numero;
    // All slashes and hyphens are first made alike and then turned into the separator. With "/"
    // the number "123-4/5" becomes "123/4/5", giving prefix "123" and instalment "4"; what follows
    // the second separator is dropped.
    formatado.replace('/', '-');
    formatado.replace('-', sep);
    const qsizetype primeiro = formatado.indexOf(sep);
    NumeroParcela n;
    if (primeiro >= 0) {
        // Nothing before the first separator has been replaced, so the position also fits the
        // original number.
        n.prefixo = numero.left(primeiro);
        const qsizetype inicio = primeiro + sep.size();
        const qsizetype segundo = formatado.indexOf(sep, inicio);
        n.parcela = (segundo < 0 ? formatado.mid(inicio) : formatado.mid(inicio, segundo - inicio)).trimmed();
    } else {
        n.parcela = formatado.trimmed();
    }
    if (n.parcela.isEmpty()) n.parcela = QStringLiteral("1");
    return n;
}

qint64 PrimeiraParcelaReceber(const NumeroParcela& n) {
    bool ok = false;
    const qint64 p = n.parcela.toLongLong(&ok);
    // "4" gives 5; an instalment such as "A" gives 1.
    return ok ? p + 1 : 1;
}

ResultadoParcelasReceber GeraParcelasReceber(hostdb::Session& s, const QVariant& origem,
                                             const PedidoParcelasReceber& pedido) {
    ResultadoParcelasReceber r;
    // The join needs a parameters row for the title's company; without one it finds nothing, even
    // though the title exists.
    auto q = s.prepare(
        "SELECT T.NUMERO_TITULO, P.SEPARADOR_SUFIXO_PARCELA, T.CODIGO_EMPRESA, T.SEQUENCIAL_ESPECIE_TITULO, "
        "       T.DATA_EMISSAO, T.CODIGO_CLIENTE "
        "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.PARAMETROS P "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA");
    q->bind("T", origem);
    q->execute();
    qint64 c = 1;
    QString prefixo;
    QVariant empresa, especie, emissao, cliente;
    if (q->next()) {
        const NumeroParcela n = DivideNumeroParcela(q->value(0).toString(), q->value(1).toString());
        prefixo = n.prefixo;
        c = PrimeiraParcelaReceber(n);
        empresa = q->value(2);
        especie = q->value(3);
        emissao = q->value(4);
        cliente = q->value(5);
    } else {
        // No parameters row: the title's own keys, the numbering from 1.
        q.reset();
        q = s.prepare(
            "SELECT CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, CODIGO_CLIENTE "
            "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T");
        q->bind("T", origem);
        q->execute();
        // The title itself doesn't exist: the empty result tells the caller that nothing was
        // created.
        if (!q->next()) return r;
        empresa = q->value(0);
        especie = q->value(1);
        emissao = q->value(2);
        cliente = q->value(3);
    }
    q.reset();
    QDate vencimento = pedido.vencimentoOriginal;
    for (int i = 1; i <= pedido.quantidade; ++i, ++c) {
        // The days add up from one round to the next: from 10 January with 30 days the first
        // instalment falls on 9 February and the second 30 days after that. With "Fixo" the date
        // never moves.
        if (!pedido.fixo) vencimento = vencimento.addDays(pedido.dias);
        const QString numero =
            s.scalar("SELECT KARVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER(:E, :N, :P, '', '') FROM DUAL",
                     {{"E", empresa}, {"N", prefixo}, {"P", c}})
                .toString();
        // The number alone may repeat; it is a duplicate only together with company, kind, issue
        // date and customer.
        const QVariant repetido = s.scalar(
            "SELECT 1 FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N AND CODIGO_EMPRESA = :E "
            "   AND SEQUENCIAL_ESPECIE_TITULO = :S AND DATA_EMISSAO = :D AND CODIGO_CLIENTE = :C",
            {{"N", numero}, {"E", empresa}, {"S", especie}, {"D", emissao}, {"C", cliente}});
        if (!repetido.isNull()) {
            // r keeps the count, key and number of the instalments already committed.
            r.repetido = kParcelaRepetida;
            return r;
        }
        s.begin();
        try {
            const QVariant nova = s.scalar("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
            // The same list names the target columns and the selected ones, so both sides keep the
            // same order. A column added to the list is copied without further change.
            const QString copiadas = QString::fromLatin1(kCopiadas);
            s.execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, "
                      "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, " +
                          copiadas + ") SELECT :CHAVE, :NUMERO, :VENCE, :VENCE, " + copiadas +
                          " FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :ORIGEM",
                      {{"CHAVE", nova},
                       {"NUMERO", numero},
                       {"VENCE", QDateTime(vencimento, {})},
                       {"ORIGEM", origem}});
            // Written in the same transaction as the title, so the selection list can't hold the
            // key of an instalment that was rolled back.
            s.execute("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:K, :N)",
                      {{"K", kClausulaParcelas}, {"N", nova}});
            s.commit();
            // Set only after the commit, so a failed instalment never shows in the result.
            r.ultimaChave = nova;
            r.ultimoNumero = numero;
            ++r.criadas;
        } catch (...) {
            s.rollback();
            throw;
        }
    }
    return r;
}

}  // namespace receivables
