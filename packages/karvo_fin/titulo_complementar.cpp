// The complementary and substitute titles of a receivable title, its bank
// withdrawal and the temporary title of a credit-bureau slip. Each procedure
// runs inside the calling block, whose savepoint makes it all or nothing.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// The title's key must stay the first and only entry: callers pass the list whole to a query,
// append t[0] to longer lists, or take t[0].second as the bare key.
Params chave(const QVariant& titulo) { return {{QStringLiteral("T"), packages::numberArg(titulo)}}; }

// POSSUI_RETIRADA_BANCO(titulo): 1 when the title has an instruction of its
// company's bank-withdrawal code (KARVO_VEN.PARAMETROS.CODIGO_INSTRUCAO_CANCELAMENTO), else 0.
QVariant possuiRetiradaBanco(CallContext& c) {
    // COUNT returns a row even when nothing joins, so an unknown title, a company with no
    // PARAMETROS row and a null CODIGO_INSTRUCAO_CANCELAMENTO all give 0 rather than Null.
    const QVariant n = c.session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO I, KARVO_FIN.TITULO_RECEBER T, "
                       "       KARVO_VEN.PARAMETROS P "
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T AND I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                       "   AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                       "   AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO"),
        chave(c.arg(0)));
    // Several matching instructions still answer 1, since callers get a flag and not the count.
    return n.toInt() > 0 ? 1 : 0;
}

// GERA_TITULO_COMPLEMENTAR(titulo, numero, conta_contabil, cobranca,
// banco, conta_corrente, data_vencimento, origem_processo, tipo_valor): a new
// title copying the original with the given number, ledger account,
// collection kind, bank, account and due date, worth the original's open
// ('VA') or updated ('VT') value, and a conversion of origin 'B' whose items
// are the original (origin) and the new title (destination).
QVariant geraTituloComplementar(CallContext& c) {
    // All checks come before the first insert, so a refused call has written nothing. After them
    // the order is new title, conversion header, then the two items that tie both titles to it.
    Session& s = c.session;
    const Params t = chave(c.arg(0));
    const QVariant cliente =
        s.scalar(QStringLiteral("SELECT CODIGO_CLIENTE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"), t);
    // A null client has two causes: no such title, or a title without a client. The count tells
    // them apart, and only the first is refused; in the second case the conversion is stored with
    // a null client.
    if (cliente.isNull() &&
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"), t)
                .toInt() == 0)
        raiseApplicationError(20001, QStringLiteral("GERA_TITULO_COMPLEMENTAR: título a receber %1 não existe")
                                         .arg(c.arg(0).toString()));
    // Trimmed before the test, so a number made only of blanks is refused like an empty one.
    const QString numero = packages::textArg(c.arg(1)).trimmed();
    if (numero.isEmpty())
        raiseApplicationError(20002, QStringLiteral("GERA_TITULO_COMPLEMENTAR: informe o número do novo título"));
    // Upper-cased, so 'va' and 'vt' are accepted too; surrounding blanks are not removed and fail
    // the test.
    const QString tipo = packages::textArg(c.arg(8)).toUpper();
    if (tipo != QLatin1String("VA") && tipo != QLatin1String("VT"))
        raiseApplicationError(20003, QStringLiteral("GERA_TITULO_COMPLEMENTAR: tipo de valor inválido"));
    // A function name cannot be a bind variable, so it is put into the SQL text. It can only be
    // one of these two literals, never text from the caller.
    const QString funcao = tipo == QLatin1String("VA") ? QStringLiteral("VALOR_ABERTO") : QStringLiteral("VALOR_ATUALIZADO");
    // For 'VT', a title of 100 with 30 received, no ABATIMENTO, MULTA 2 and MORA_DIARIA 0.10, open
    // and 10 days late, gives 70 + 2 + 1 = 73.00.
    const QVariant valor = s.scalar(
        QStringLiteral("SELECT ROUND(NVL(KARVO_FIN.PKG_TITULO_RECEBER.%1(:T), 0), 2) FROM DUAL").arg(funcao), t);
    // A title with nothing left to charge stops here, before a sequence number is drawn.
    if (valor.toDouble() <= 0)
        raiseApplicationError(20004, QStringLiteral("GERA_TITULO_COMPLEMENTAR: o título não tem valor a cobrar"));
    // Drawn ahead of the insert because the same key is needed again for the destination item.
    const QVariant novo = s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
    // Columns and select list pair by position, so both must change together. What the SELECT
    // names is copied from the original; the new title starts with nothing received, is issued
    // today and has the given due date as both current and original. Argument 7 affects only the
    // note: exactly 'S' writes the substitute wording, anything else the complementary one.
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
    // Both items carry this key; it is the only link between the original and the new title.
    const QVariant conversao = s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL"));
    s.execute(QStringLiteral("INSERT INTO KARVO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE, USUARIO) "
                             "VALUES (:C, SYSDATE, :CLIENTE, USER)"),
              {{QStringLiteral("C"), conversao}, {QStringLiteral("CLIENTE"), cliente}});
    // Run twice with one side null each time, so origin and destination sit in separate rows.
    // EXCLUI_TITULO_COMPLEMENTAR relies on this layout and on the 'B' to find them again.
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
    // The table is joined to itself: O finds the conversions the title is the origin of, D gives
    // their destinations. With conversion 7 holding rows (10, null) and (null, 55), title 10
    // yields the pair (7, 55); the origin row drops out by its null destination. DISTINCT keeps a
    // pair single if the origin is repeated in a conversion.
    auto q = s.prepare(QStringLiteral(
        "SELECT DISTINCT D.SEQUENCIAL_CONVERSAO, D.SEQUENCIAL_TITULO_DESTINO "
        "  FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER O, KARVO_FIN.ITEM_CONVERSAO_RECEBER D "
        " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :T AND O.ORIGEM = 'B' AND D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO "
        "   AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL"));
    q->bind(QStringLiteral("T"), t[0].second);
    q->execute();
    // The pairs are read in full and the cursor released before the loop deletes from the table it
    // was reading. A title without such conversions gives an empty list, and the call ends without
    // an error.
    std::vector<std::pair<QVariant, QVariant>> gerados;
    while (q->next()) gerados.emplace_back(q->value(0), q->value(1));
    q.reset();
    // Each pair is checked and deleted before the next is looked at. A refusal on the second pair
    // therefore comes after the first is gone, and it is the caller's savepoint that brings it
    // back.
    for (const auto& [conversao, destino] : gerados) {
        const Params d{{QStringLiteral("D"), destino}};
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :D"), d)
                .toInt() > 0)
            raiseApplicationError(20011, QStringLiteral("EXCLUI_TITULO_COMPLEMENTAR: o título %1 já tem boleto")
                                             .arg(destino.toString()));
        // Compared with 0 rather than tested for being positive, so a negative amount blocks the
        // deletion as well.
        if (s.scalar(QStringLiteral("SELECT NVL(VALOR_RECEBIDO, 0) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :D"), d)
                .toDouble() != 0)
            raiseApplicationError(20012, QStringLiteral("EXCLUI_TITULO_COMPLEMENTAR: o título %1 já tem recebimento")
                                             .arg(destino.toString()));
        const Params cv{{QStringLiteral("C"), conversao}};
        // Rows that refer to others go first: items, then their conversion, then the
        // inconsistencies of the title, then the title. When a conversion has two destinations,
        // the second pass finds its items already deleted and removes just the remaining title.
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C"), cv);
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C"), cv);
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :D"), d);
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :D"), d);
    }
    return {};
}

// PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(item): a temporary receivable title
// for the item's slip (its company, number, our number, due date, value and
// collection kind; the client, bank and account of the item's first title), recorded
// in the item's SEQUENCIAL_TITULO_GERADO; returns its key.
QVariant geraBoletoPefin(CallContext& c) {
    Session& s = c.session;
    const Params i{{QStringLiteral("I"), packages::numberArg(c.arg(0))}};
    // The collection kind's bank wins over the title's. With the title at bank 1, account 10, a
    // kind without a bank or with bank 1 keeps account 10; a kind with bank 2 takes the account in
    // BANCO for bank 2. A title without a bank also takes that account when the kind has one, as
    // the comparison with null is not true. The outer joins keep items that have no collection
    // kind.
    auto q = s.prepare(QStringLiteral(
        "SELECT PI.CODIGO_EMPRESA, PI.NUMERO_TITULO, PI.NUMERO_TITULO_BANCO, PI.DATA_EMISSAO, PI.DATA_VENCIMENTO, "
        "       PI.VALOR_BOLETO, PI.ID_ESPECIE_COBRANCA, T.CODIGO_CLIENTE, NVL(EC.CODIGO_BANCO, T.CODIGO_BANCO), "
        "       CASE WHEN EC.CODIGO_BANCO IS NULL OR EC.CODIGO_BANCO = T.CODIGO_BANCO THEN T.SEQUENCIAL_CONTA_CORRENTE "
        "            ELSE B.SEQUENCIAL_CONTA_CORRENTE END, T.CODIGO_EMPENHO, T.SEQUENCIAL_ESPECIE_TITULO "
        "  FROM KARVO_FIN.SERASA_PEFIN_ITEM PI "
        "  JOIN KARVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D ON D.ID_SERASA_PEFIN_ITEM = PI.ID_SERASA_PEFIN_ITEM "
        "  JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER "
        "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PI.ID_ESPECIE_COBRANCA "
        "  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = EC.CODIGO_BANCO "
        " WHERE PI.ID_SERASA_PEFIN_ITEM = :I ORDER BY D.ID_SERASA_PEFIN_ITEM_DOCUMENTO"));
    q->bind(QStringLiteral("I"), i[0].second);
    q->execute();
    // Only the first row is read, so ORDER BY decides which title supplies the client and account.
    // No row means the item is unknown, has no documents, or its documents match no title; all
    // three end in this error before anything is written.
    if (!q->next())
        raiseApplicationError(20021, QStringLiteral("GERA_BOLETO_PEFIN: item %1 sem títulos").arg(c.arg(0).toString()));
    std::vector<QVariant> v;
    // The 12 values keep the order of the SELECT and are bound below by position, v[0] to v[11]. A
    // column added or moved there changes this count and those indexes.
    for (int k = 0; k < 12; ++k) v.push_back(q->value(k));
    q.reset();
    const QVariant novo = s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
    // One company fills both company columns and one due date both due dates. A missing issue date
    // becomes today. ORIGEM is 'D' here, against 'O' for titles made by GERA_TITULO_COMPLEMENTAR.
    s.execute(QStringLiteral(
                  "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                  "    NUMERO_TITULO, NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
                  "    VALOR_RECEBIDO, ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
                  "    CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, USUARIO_CRIACAO, "
                  "    DATA_CRIACAO) "
                  "VALUES (:N, :E, :E, :NUMERO, :NOSSO, NVL(:EMISSAO, TRUNC(SYSDATE)), :VENCE, :VENCE, :VALOR, 0, :ESPECIE, "
                  "        :CLIENTE, :BANCO, :CONTA, :EMPENHO, :ESPECIE_TITULO, 1, 'D', 0, USER, SYSDATE)"),
              {{QStringLiteral("N"), novo},
               {QStringLiteral("E"), v[0]},
               {QStringLiteral("NUMERO"), v[1]},
               {QStringLiteral("NOSSO"), v[2]},
               {QStringLiteral("EMISSAO"), v[3]},
               {QStringLiteral("VENCE"), v[4]},
               {QStringLiteral("VALOR"), v[5]},
               {QStringLiteral("ESPECIE"), v[6]},
               {QStringLiteral("CLIENTE"), v[7]},
               {QStringLiteral("BANCO"), v[8]},
               {QStringLiteral("CONTA"), v[9]},
               {QStringLiteral("EMPENHO"), v[10]},
               {QStringLiteral("ESPECIE_TITULO"), v[11]}});
    // Follows the insert, so the item never points to a title that does not exist yet.
    s.execute(QStringLiteral("UPDATE KARVO_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :N WHERE ID_SERASA_PEFIN_ITEM = :I"),
              {{QStringLiteral("N"), novo}, i[0]});
    return novo;
}

}  // namespace

namespace packages::karvo_fin {

void registraTituloComplementar() {
    // The two numbers are the least and most arguments accepted. The bodies read c.arg by fixed
    // position, up to c.arg(8) in geraTituloComplementar, so these limits must follow any change
    // there. The flag is true for the routines that return a value and false for the two that
    // return an empty one.
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO"), true, 1, 1, {}, possuiRetiradaBanco},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR"), false, 9, 9, {}, geraTituloComplementar},
        {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR"), false, 1, 1, {}, excluiTituloComplementar},
        {QStringLiteral("KARVO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN"), true, 1, 1, {}, geraBoletoPefin},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
