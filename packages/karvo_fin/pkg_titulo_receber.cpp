// KARVO_FIN.PKG_TITULO_RECEBER: receivable titles. Until the receivables keep
// their receipts a title's VALOR_RECEBIDO is what was received on it, and a
// title settled by the type 'N' was cancelled rather than received.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// FORMATANUMEROTITULORECEBER(empresa, numero, parcela, separador, formato):
// the trimmed number, the separator and the instalment written with at least
// as many digits as the format has characters. An empty separator or format
// is the company's SEPARADOR_SUFIXO_PARCELA or FORMATO_SUFIXO_PARCELA, then
// "/" and "00". A Null or empty instalment gives the number alone.
QVariant formataNumeroTituloReceber(CallContext& c) {
    const QString numero = c.arg(1).toString().trimmed();
    const QVariant parcela = c.arg(2);
    if (parcela.isNull() || parcela.toString().trimmed().isEmpty()) return numero;
    QString separador = c.arg(3).toString();
    QString formato = c.arg(4).toString();
    if (separador.isEmpty() || formato.isEmpty()) {
        auto q = c.session.prepare(
            "SELECT SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA FROM KARVO_FIN.PARAMETROS "
            " WHERE CODIGO_EMPRESA = :EMPRESA");
        q->bind("EMPRESA", c.arg(0));
        q->execute();
        if (q->next()) {
            if (separador.isEmpty()) separador = q->value(0).toString();
            if (formato.isEmpty()) formato = q->value(1).toString();
        }
    }
    if (separador.isEmpty()) separador = "/";
    if (formato.isEmpty()) formato = "00";
    bool inteira = false;
    const qlonglong n = parcela.toString().trimmed().toLongLong(&inteira);
    const QString p = inteira ? QString::number(n).rightJustified(formato.size(), '0') : parcela.toString().trimmed();
    return numero + separador + p;
}

// VALOR_RECEBIDO_NOMINAL(titulo): the nominal value received on a receivable
// title, its VALOR_RECEBIDO until the receivables keep their receipts; 0 for
// an unknown title.
QVariant valorRecebidoNominal(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(VALOR_RECEBIDO, 0) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
        {{"TITULO", c.arg(0)}});
    return v.isNull() ? QVariant(0) : v;
}

// VALOR_RECEBIDO_TODOS(titulo): everything received on a receivable title,
// principal and charges alike: its VALOR_RECEBIDO; 0 for an unknown title.
QVariant valorRecebidoTodos(CallContext& c) { return valorRecebidoNominal(c); }

// VALOR_ABERTO(titulo[, data]): the value of a receivable title less what was
// received on it, never below 0; with a date, receipts dated after it do not
// count yet.
QVariant valorAberto(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT GREATEST(NVL(VALOR, 0) - NVL(VALOR_RECEBIDO, 0) + "
        "       CASE WHEN :DATA IS NULL THEN 0 ELSE "
        "         (SELECT NVL(SUM(R.VALOR_BRUTO), 0) FROM KARVO_FIN.RECEBIMENTO_FATURA R "
        "           WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND TRUNC(R.DATA) > TRUNC(:DATA)) + "
        "         (SELECT NVL(SUM(R.VALOR_BRUTO), 0) FROM KARVO_FIN.RECEBIMENTO_TITULO R "
        "           WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND TRUNC(R.DATA) > TRUNC(:DATA)) + "
        "         (SELECT NVL(SUM(R.VALOR_BRUTO), 0) FROM KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE R "
        "           WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND TRUNC(R.DATA) > TRUNC(:DATA)) "
        "       END, 0) FROM KARVO_FIN.TITULO_RECEBER T "
        " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
        {{"TITULO", c.arg(0)}, {"DATA", c.arg(1)}});
    return v.isNull() ? QVariant(0) : v;
}

// One number of a title, 0 for an unknown title.
QVariant numeroDe(Session& s, const QString& sql, const QVariant& titulo) {
    const QVariant v = s.scalar(sql, {{QStringLiteral("TITULO"), packages::numberArg(titulo)}});
    return v.isNull() ? QVariant(0) : v;
}

// Days a title is late at a date (the day given, else today): 0 when it is
// settled or not yet due.
const char* const kAtraso =
    "CASE WHEN DATA_BAIXA IS NULL AND TRUNC(NVL(:DATA, SYSDATE)) > TRUNC(DATA_VENCIMENTO) "
    "     THEN TRUNC(NVL(:DATA, SYSDATE)) - TRUNC(DATA_VENCIMENTO) ELSE 0 END";

QVariant numeroNaData(CallContext& c, const QString& expressao) {
    const QVariant v = c.session.scalar(
        QStringLiteral("SELECT ") + expressao + QStringLiteral(" FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
        {{QStringLiteral("TITULO"), packages::numberArg(c.arg(0))}, {QStringLiteral("DATA"), c.arg(1)}});
    return v.isNull() ? QVariant(0) : v;
}

// VALOR_MULTA(titulo[, data]): VALOR x MULTA / 100 when the title is open and
// late at the date (today when none), else 0; rounded to 2 places.
QVariant valorMulta(CallContext& c) {
    return numeroNaData(c, QStringLiteral("ROUND(CASE WHEN (%1) > 0 THEN NVL(VALOR, 0) * NVL(MULTA, 0) / 100 ELSE 0 END, 2)")
                               .arg(QLatin1String(kAtraso)));
}

// VALOR_MORA(titulo[, data]): MORA_DIARIA for every day late at the date;
// rounded to 2 places.
QVariant valorMora(CallContext& c) {
    return numeroNaData(c, QStringLiteral("ROUND(NVL(MORA_DIARIA, 0) * (%1), 2)").arg(QLatin1String(kAtraso)));
}

// VALOR_ATUALIZADO(titulo[, data]): the open value less ABATIMENTO, never
// below 0, plus, when the title is open and past its due date at the date
// (today when none), the fine VALOR x MULTA / 100 and MORA_DIARIA for every
// day late; rounded to 2 places.
QVariant valorAtualizado(CallContext& c) {
    return numeroNaData(
        c, QStringLiteral("ROUND(GREATEST(NVL(VALOR, 0) - NVL(VALOR_RECEBIDO, 0) - NVL(ABATIMENTO, 0), 0) + "
                          "      CASE WHEN (%1) > 0 THEN NVL(VALOR, 0) * NVL(MULTA, 0) / 100 + "
                          "                              NVL(MORA_DIARIA, 0) * (%1) ELSE 0 END, 2)")
               .arg(QLatin1String(kAtraso)));
}

// VALOR_LIQUIDADO(titulo[, data[, indice]]): what was received on the title,
// 0 when it was cancelled; the date and the index change nothing while no
// receipt carries them.
QVariant valorLiquidado(CallContext& c) {
    return numeroDe(c.session,
                    QStringLiteral("SELECT CASE WHEN CODIGO_TIPO_BAIXA = 'N' THEN 0 ELSE NVL(VALOR_RECEBIDO, 0) END "
                                   "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                    c.arg(0));
}

// VALOR_CANCELADO(titulo): what a settlement of type 'N' took off the title.
QVariant valorCancelado(CallContext& c) {
    return numeroDe(c.session,
                    QStringLiteral("SELECT CASE WHEN CODIGO_TIPO_BAIXA = 'N' THEN NVL(VALOR_RECEBIDO, 0) ELSE 0 END "
                                   "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                    c.arg(0));
}

// GERANOSSONUMERO(titulo): a title whose NUMERO_TITULO_BANCO is empty or "."
// takes the next NUMERO_BOLETO of its bank (TIPO_NUMERACAO_BOLETO 'B', the
// default) or of its account ('C': the title's, else the bank's default
// account); a numbered title keeps its number. The block runs as one
// transaction and its first statement takes the write lock, so two sessions
// never hand out one number.
QVariant geraNossoNumero(CallContext& c) {
    Session& s = c.session;
    const Params titulo{{QStringLiteral("T"), packages::numberArg(c.arg(0))}};
    if (s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NUMERO_TITULO_BANCO "
                                 " WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                  titulo) == 0)
        raiseApplicationError(
            20001, QStringLiteral("GERANOSSONUMERO: título a receber %1 não existe").arg(c.arg(0).toString()));
    auto st = s.prepare(
        QStringLiteral("SELECT TRIM(T.NUMERO_TITULO_BANCO), T.CODIGO_BANCO, NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), "
                       "       NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE), B.CODIGO_BANCO "
                       "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.BANCO B "
                       " WHERE B.CODIGO_BANCO (+) = T.CODIGO_BANCO AND T.SEQUENCIAL_TITULO_RECEBER = :T"));
    st->bind(QStringLiteral("T"), titulo[0].second);
    st->execute();
    st->next();
    const QString atual = st->value(0).toString();
    if (!atual.isEmpty() && atual != QLatin1String(".")) return {};
    if (st->value(4).isNull())
        raiseApplicationError(20002,
                              QStringLiteral("GERANOSSONUMERO: o título %1 não tem banco").arg(c.arg(0).toString()));
    const bool porConta = st->value(2).toString() == QLatin1String("C");
    const Params dono = porConta ? Params{{QStringLiteral("K"), st->value(3)}}
                                 : Params{{QStringLiteral("K"), st->value(1)}};
    if (porConta && st->value(3).isNull())
        raiseApplicationError(
            20003, QStringLiteral("GERANOSSONUMERO: o título %1 não tem conta corrente").arg(c.arg(0).toString()));
    const QString tabela = porConta ? QStringLiteral("KARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :K")
                                    : QStringLiteral("KARVO_FIN.BANCO WHERE CODIGO_BANCO = :K");
    s.execute(QStringLiteral("UPDATE ") + tabela.section(' ', 0, 0) +
                  QStringLiteral(" SET NUMERO_BOLETO = NVL(NUMERO_BOLETO, 0) + 1 ") + tabela.section(' ', 1),
              dono);
    const QVariant numero = s.scalar(QStringLiteral("SELECT NUMERO_BOLETO FROM ") + tabela, dono);
    s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :N "
                             " WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
              {{QStringLiteral("N"), QString::number(numero.toLongLong())}, titulo[0]});
    return {};
}

// PKG_TITULO_RECEBER.CODIGO_TRANSACAO(titulo, tipo): the latest liquidation
// transaction that settled the title with a settlement type of that TIPO
// letter; Null when none did.
QVariant codigoTransacao(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT MAX(TT.ID_TRANSACAO_LIQUIDACAO) "
                       "  FROM KARVO_FIN.TRANSACAO_BAIXAS_EFETUADAS E "
                       "  JOIN KARVO_FIN.TRANSACAO_TIPO_BAIXA TT ON TT.ID_TRANSACAO_TIPO_BAIXA = E.ID_TRANSACAO_TIPO_BAIXA "
                       "  JOIN KARVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = TT.CODIGO_TIPO_BAIXA "
                       " WHERE E.SEQUENCIAL_TITULO_RECEBER = :T AND TB.TIPO = :TIPO"),
        {{QStringLiteral("T"), packages::numberArg(c.arg(0))}, {QStringLiteral("TIPO"), c.arg(1)}});
}

// The complementary and substitute titles of a receivable title and its
// bank withdrawal. Each procedure runs inside the calling block, whose
// savepoint makes it all or nothing.
Params chave(const QVariant& titulo) { return {{QStringLiteral("T"), packages::numberArg(titulo)}}; }

// POSSUI_RETIRADA_BANCO(titulo): 1 when the title has an instruction of its
// company's bank-withdrawal code (KARVO_VEN.PARAMETROS.CODIGO_INSTRUCAO_CANCELAMENTO), else 0.
QVariant possuiRetiradaBanco(CallContext& c) {
    const QVariant n = c.session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO I, KARVO_FIN.TITULO_RECEBER T, "
                       "       KARVO_VEN.PARAMETROS P "
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T AND I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                       "   AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                       "   AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO"),
        chave(c.arg(0)));
    return n.toInt() > 0 ? 1 : 0;
}

// GERA_TITULO_COMPLEMENTAR(titulo, numero, conta_contabil, cobranca,
// banco, conta_corrente, data_vencimento, origem_processo, tipo_valor): a new
// title copying the original with the given number, ledger account,
// collection kind, bank, account and due date, worth the original's open
// ('VA') or updated ('VT') value, and a conversion of origin 'B' whose items
// are the original (origin) and the new title (destination).
QVariant geraTituloComplementar(CallContext& c) {
    Session& s = c.session;
    const Params t = chave(c.arg(0));
    const QVariant cliente =
        s.scalar(QStringLiteral("SELECT CODIGO_CLIENTE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"), t);
    if (cliente.isNull() &&
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"), t)
                .toInt() == 0)
        raiseApplicationError(20001, QStringLiteral("GERA_TITULO_COMPLEMENTAR: título a receber %1 não existe")
                                         .arg(c.arg(0).toString()));
    const QString numero = packages::textArg(c.arg(1)).trimmed();
    if (numero.isEmpty())
        raiseApplicationError(20002, QStringLiteral("GERA_TITULO_COMPLEMENTAR: informe o número do novo título"));
    const QString tipo = packages::textArg(c.arg(8)).toUpper();
    if (tipo != QLatin1String("VA") && tipo != QLatin1String("VT"))
        raiseApplicationError(20003, QStringLiteral("GERA_TITULO_COMPLEMENTAR: tipo de valor inválido"));
    const QString funcao = tipo == QLatin1String("VA") ? QStringLiteral("VALOR_ABERTO") : QStringLiteral("VALOR_ATUALIZADO");
    const QVariant valor = s.scalar(
        QStringLiteral("SELECT ROUND(NVL(KARVO_FIN.PKG_TITULO_RECEBER.%1(:T), 0), 2) FROM DUAL").arg(funcao), t);
    if (valor.toDouble() <= 0)
        raiseApplicationError(20004, QStringLiteral("GERA_TITULO_COMPLEMENTAR: o título não tem valor a cobrar"));
    const QVariant novo = s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
    s.execute(QStringLiteral(
                  "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                  "    CODIGO_CLIENTE, CODIGO_CLIENTE_EMITENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO, "
                  "    CODIGO_INDICE, MULTA, MORA_DIARIA, CODIGO_OBJETO_CUSTO, CODIGO_CEDENTE, NUMERO_TITULO, "
                  "    CODIGO_EMPENHO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, "
                  "    DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, VALOR_RECEBIDO, ORIGEM, MANUAL, "
                  "    USUARIO_CRIACAO, DATA_CRIACAO, OBSERVACAO) "
                  "SELECT :N, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_CLIENTE_EMITENTE, "
                  "       CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, MULTA, MORA_DIARIA, "
                  "       CODIGO_OBJETO_CUSTO, CODIGO_CEDENTE, :NUMERO, :EMPENHO, :ESPECIE, :BANCO, :CONTA, TRUNC(SYSDATE), "
                  "       TRUNC(:VENCIMENTO), TRUNC(:VENCIMENTO), :VALOR, 0, 'O', 0, USER, SYSDATE, :OBS "
                  "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
              {{QStringLiteral("N"), novo},
               {QStringLiteral("NUMERO"), numero},
               {QStringLiteral("EMPENHO"), packages::numberArg(c.arg(2))},
               {QStringLiteral("ESPECIE"), packages::numberArg(c.arg(3))},
               {QStringLiteral("BANCO"), packages::numberArg(c.arg(4))},
               {QStringLiteral("CONTA"), packages::numberArg(c.arg(5))},
               {QStringLiteral("VENCIMENTO"), c.arg(6)},
               {QStringLiteral("VALOR"), valor},
               {QStringLiteral("OBS"), packages::textArg(c.arg(7)) == QLatin1String("S")
                                           ? QStringLiteral("Boleto substituto do título ") + c.arg(0).toString()
                                           : QStringLiteral("Boleto complementar do título ") + c.arg(0).toString()},
               t[0]});
    const QVariant conversao = s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL"));
    s.execute(QStringLiteral("INSERT INTO KARVO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE, USUARIO) "
                             "VALUES (:C, SYSDATE, :CLIENTE, USER)"),
              {{QStringLiteral("C"), conversao}, {QStringLiteral("CLIENTE"), cliente}});
    const QString item = QStringLiteral(
        "INSERT INTO KARVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
        "    SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, ORIGEM) "
        "VALUES (KARVO_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :C, :O, :D, 'B')");
    s.execute(item, {{QStringLiteral("C"), conversao}, {QStringLiteral("O"), t[0].second}, {QStringLiteral("D"), QVariant()}});
    s.execute(item, {{QStringLiteral("C"), conversao}, {QStringLiteral("O"), QVariant()}, {QStringLiteral("D"), novo}});
    return {};
}

// EXCLUI_TITULO_COMPLEMENTAR(titulo): removes what GERA_TITULO_COMPLEMENTAR
// made for the title: the conversions of origin 'B' it is the origin of,
// their items and destination titles. A destination with a slip or a receipt
// is refused.
QVariant excluiTituloComplementar(CallContext& c) {
    Session& s = c.session;
    const Params t = chave(c.arg(0));
    auto q = s.prepare(QStringLiteral(
        "SELECT DISTINCT D.SEQUENCIAL_CONVERSAO, D.SEQUENCIAL_TITULO_DESTINO "
        "  FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER O, KARVO_FIN.ITEM_CONVERSAO_RECEBER D "
        " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :T AND O.ORIGEM = 'B' AND D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO "
        "   AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL"));
    q->bind(QStringLiteral("T"), t[0].second);
    q->execute();
    std::vector<std::pair<QVariant, QVariant>> gerados;
    while (q->next()) gerados.emplace_back(q->value(0), q->value(1));
    q.reset();
    for (const auto& [conversao, destino] : gerados) {
        const Params d{{QStringLiteral("D"), destino}};
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :D"), d)
                .toInt() > 0)
            raiseApplicationError(20011, QStringLiteral("EXCLUI_TITULO_COMPLEMENTAR: o título %1 já tem boleto")
                                             .arg(destino.toString()));
        if (s.scalar(QStringLiteral("SELECT NVL(VALOR_RECEBIDO, 0) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :D"), d)
                .toDouble() != 0)
            raiseApplicationError(20012, QStringLiteral("EXCLUI_TITULO_COMPLEMENTAR: o título %1 já tem recebimento")
                                             .arg(destino.toString()));
        const Params cv{{QStringLiteral("C"), conversao}};
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C"), cv);
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C"), cv);
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :D"), d);
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :D"), d);
    }
    return {};
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgTituloReceber() {
    const Routine rotinas[] = {
        {"KARVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL", true, 1, 1, {}, valorRecebidoNominal},
        {"KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", true, 1, 2, {}, valorAberto},
        {"KARVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", true, 5, 5, {}, formataNumeroTituloReceber},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO"), false, 1, 1, {}, geraNossoNumero},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"), true, 1, 2, {}, valorAtualizado},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA"), true, 1, 2, {}, valorMulta},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.VALOR_MORA"), true, 1, 2, {}, valorMora},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO"), true, 1, 3, {}, valorLiquidado},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO"), true, 1, 1, {}, valorCancelado},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO"), true, 2, 2, {}, codigoTransacao},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS"), true, 1, 1, {}, valorRecebidoTodos},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO"), true, 1, 1, {}, possuiRetiradaBanco},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR"), false, 9, 9, {}, geraTituloComplementar},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR"), false, 1, 1, {}, excluiTituloComplementar},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
