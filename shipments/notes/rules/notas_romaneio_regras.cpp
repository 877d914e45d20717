/*
 * Holds the rules and SQL for the notes of a shipment: building the statements that list and save
 * them, deciding which actions a row offers, and carrying out release, deletion, cancellation and
 * numbering. The Sql functions only return text with named parameters, while the others run on the
 * session they receive. The note's situation drives most decisions: 'G' generated, 'I' printed,
 * 'C' cancelled, 'R' denied. The company's ramo and the calculation method choose between paths.
 * Refusals meant for the user are thrown as RecusaNotaRomaneio.
 */
#include "shipments/notes/rules/notas_romaneio_regras.h"

#include <stdexcept>

namespace shipments {

using hostdb::Params;

namespace {

const QString kNota = QStringLiteral("N");

// The batches given to the note's items are free again.
void liberaLotes(hostdb::Session& s, const QVariant& nota) {
    // The batches are found through the note's items, so this must run while those items still
    // exist. Both columns are reset together, because SqlDistribuido counts a batch only when both
    // are set.
    s.execute(QStringLiteral("UPDATE /*4497*/ KARVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                             "WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO "
                             "FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :N)"),
              {{kNota, nota}});
}

// The order gets situation 'C' whether or not a reprint is wanted; only the REIMPRIMIR_NOTA flag
// tells the two cases apart.
void fechaPedido(hostdb::Session& s, const QVariant& pedido, bool reimprimir) {
    s.execute(QStringLiteral("UPDATE /*4497*/ KARVO_VEN.PEDIDO SET SITUACAO = 'C', REIMPRIMIR_NOTA = :R "
                             "WHERE SEQUENCIAL_PEDIDO = :P"),
              {{QStringLiteral("R"), reimprimir ? 1 : 0}, {QStringLiteral("P"), pedido}});
}

}  // namespace

// The UTF-8 copy is made from mensagem because m has already been moved from. Members are
// initialised in declaration order, so mensagem must stay declared before utf8_.
RecusaNotaRomaneio::RecusaNotaRomaneio(QString m) : mensagem(std::move(m)), utf8_(mensagem.toUtf8()) {}

// The match is exact and case-sensitive, with no trimming here; RamoDaEmpresa already trims what
// it reads.
bool FrigOuSoap(const QString& ramo) { return ramo == u"FRIG" || ramo == u"SOAP"; }

// A null company gives an empty ramo without a query. An empty ramo equals none of the codes
// tested here, so such a company follows the general rules.
QString RamoDaEmpresa(hostdb::Session& s, const QVariant& empresa) {
    if (empresa.isNull()) return {};
    return s.scalar(QStringLiteral("SELECT RAMO_ATIVIDADE FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                    {{QStringLiteral("E"), empresa}})
        .toString()
        .trimmed();
}

// The left joins keep a note in the list even when its order, client or carrier is absent. The
// subqueries for LINHA and MAIOR_NOTA repeat the outer filter, so the count and the highest number
// describe the same notes as the list; change the three together. NVL on ORIGEM is needed because
// a null compared with 'M' is not true in SQL and would drop the note. RegraLinha relies on the
// highest number to decide on undoing.
QString SqlNotasRomaneio() {
    return QStringLiteral(
        "SELECT /*4492*/ NS.*, PE.NUMERO_PEDIDO, NVL(PE.MERCADO, 'I') TIPO_MERCADO,\n"
        "       SUBSTR(KARVO_VEN.CODIGO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 20) CODIGO_NATUREZA_OPERACAO,\n"
        "       SUBSTR(KARVO_VEN.DESCRICAO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 20) DESCRICAO_NATUREZA_OPERACAO,\n"
        "       CP.DESCRICAO DESCRICAO_CATEGORIA, CP.OPERACAO OPERACAO_PEDIDO, CP.SERIE SERIE_CATEGORIA,\n"
        "       CP.ESPECIE ESPECIE_CATEGORIA, CP.GERA_DOC_SEM_VALIDADE_FISCAL,\n"
        "       TR.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,\n"
        "       NVL(C.RAZAO_SOCIAL, EN.NOME) RAZAO_SOCIAL, NVL(C.NOME_FANTAZIA, EN.NOME) NOME_FANTAZIA,\n"
        "       DECODE(NS.SITUACAO, 'G', 'Gerada', 'I', 'Impressa', 'C', 'Cancelada', 'R', 'Denegada', NULL)"
        " DESCRICAO_SITUACAO,\n"
        "       DECODE(EC.TIPO, 'CO', 'Sim', 'Não') BOLETO, DECODE(EC.TIPO, 'CA', 'Sim', 'Não') DUPLICATA,\n"
        "       (SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA X WHERE X.SEQUENCIAL_ROMANEIO = :romaneio\n"
        "           AND X.SEQUENCIAL_ROMANEIO > 0 AND X.SEQUENCIAL_NOTA_SAIDA > 0 AND NVL(X.ORIGEM, ' ') <> 'M') LINHA,\n"
        "       (SELECT MAX(X.NOTA_SAIDA) FROM KARVO_MAT.NOTA_SAIDA X WHERE X.SEQUENCIAL_ROMANEIO = :romaneio\n"
        "           AND X.SEQUENCIAL_ROMANEIO > 0 AND X.SEQUENCIAL_NOTA_SAIDA > 0 AND NVL(X.ORIGEM, ' ') <> 'M')"
        " MAIOR_NOTA,\n"
        "       (SELECT MAX(F.ALTERAR_NOTA_SAIDA) FROM KARVO_RH.FUNCIONARIO F WHERE F.USERNAME = USER)"
        " ALTERAR_NOTA_SAIDA,\n"
        "       PA.CODIGO_PAIS, KARVO.SO_NUMERO(E.CGC) CNPJ, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,\n"
        "       (SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "         WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "           AND R.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) EXISTE_TITULO\n"
        "  FROM KARVO_MAT.NOTA_SAIDA NS\n"
        "  LEFT JOIN KARVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN KARVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN KARVO_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        "  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PE.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
        "  LEFT JOIN KARVO_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS\n"
        " WHERE NS.SEQUENCIAL_ROMANEIO = :romaneio AND NS.SEQUENCIAL_ROMANEIO > 0\n"
        "   AND NS.SEQUENCIAL_NOTA_SAIDA > 0 AND NVL(NS.ORIGEM, ' ') <> 'M'\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        " ORDER BY NS.NOTA_SAIDA");
}

namespace {
// The columns the list's rows write, in the statements' order.
const char* const kColunas[] = {
    "NOTA_SAIDA", "SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "DATA_SAIDA", "DATA_EMISSAO",
    "TOTAL_PRODUTOS", "VALOR_TOTAL", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "SITUACAO",
    "SEQUENCIAL_ROMANEIO", "PESO_LIQUIDO", "PESO_BRUTO", "CODIGO_CLIENTE", "SEQUENCIAL_TRANSPORTADORA", "TIPO_FRETE",
    "FRETE", "OBSERVACOES", "SEQUENCIAL_CATEGORIA_PEDIDO", "OBSERVACOES_CORPO", "SELO_FISCAL",
    "SEQUENCIAL_CONDICAO_PAGAMENTO", "ALIQUOTA_FRETE", "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO",
    "SELO_FISCAL_SERIE"};

// Columns starting with DATA_ are stored without their time of day: DATA_SAIDA becomes
// "TRUNC(:DATA_SAIDA)", while MARCA becomes ":MARCA".
QString valor(const char* c) {
    const QString n = QLatin1String(c);
    return n.startsWith(u"DATA_") ? QStringLiteral("TRUNC(:%1)").arg(n) : QLatin1Char(':') + n;
}
}  // namespace

// Columns and values are appended in the same loop, which keeps each value at its column's
// position. The key goes first by hand because kColunas does not hold it.
QString SqlInsereNota() {
    QStringList colunas{QStringLiteral("SEQUENCIAL_NOTA_SAIDA")}, valores{QStringLiteral(":SEQUENCIAL_NOTA_SAIDA")};
    for (const char* c : kColunas) {
        colunas << QLatin1String(c);
        valores << valor(c);
    }
    return QStringLiteral("INSERT INTO /*4492*/ KARVO_MAT.NOTA_SAIDA (%1) VALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Writes the kColunas fields except NOTA_SAIDA, so saving an edited row cannot renumber the note.
// The statement therefore has no :NOTA_SAIDA parameter, and the row is found by the key bound
// under its OLD_ name.
QString SqlAlteraNota() {
    QStringList sets;
    for (const char* c : kColunas)
        if (qstrcmp(c, "NOTA_SAIDA") != 0) sets << QLatin1String(c) + QStringLiteral(" = ") + valor(c);
    return QStringLiteral("UPDATE /*4492*/ KARVO_MAT.NOTA_SAIDA SET %1 WHERE SEQUENCIAL_NOTA_SAIDA = "
                          ":OLD_SEQUENCIAL_NOTA_SAIDA")
        .arg(sets.join(QStringLiteral(", ")));
}

// Removes the note's row alone; titles, links and shipment items are the concern of ExclusaoNota.
QString SqlExcluiNota() {
    return QStringLiteral("DELETE FROM /*4492*/ KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = "
                          ":OLD_SEQUENCIAL_NOTA_SAIDA");
}

// Cancelled and denied notes are left out of the sum. The inner NVL keeps notes with a null
// situation, which NOT IN would otherwise drop; the outer one turns the null sum of a shipment
// without notes into 0.
QString SqlTotalRomaneio() {
    return QStringLiteral("SELECT /*4492*/ NVL(SUM(VALOR_TOTAL), 0) VALOR_TOTAL FROM KARVO_MAT.NOTA_SAIDA "
                          "WHERE SEQUENCIAL_ROMANEIO = :romaneio AND SEQUENCIAL_NOTA_SAIDA > 0 "
                          "AND NVL(SITUACAO, ' ') NOT IN ('C', 'R')");
}

// Adds up the weights of the items, not the weight columns of the note, under the same situation
// filter as SqlTotalRomaneio. A note without items adds nothing.
QString SqlPesoRomaneio() {
    return QStringLiteral("SELECT /*4492*/ NVL(SUM(I.PESO), 0) PESO FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I "
                          "JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                          "WHERE N.SEQUENCIAL_ROMANEIO = :romaneio AND N.SEQUENCIAL_NOTA_SAIDA > 0 "
                          "AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')");
}

// Reaches the batches through the orders of the shipment, not through its notes, so they count
// even before a note exists.
QString SqlItemPedidoLote() {
    return QStringLiteral("SELECT /*4492*/ COUNT(*) QUANTIDADE FROM KARVO_VEN.ITEM_PEDIDO_LOTE L "
                          "JOIN KARVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
                          "JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                          "WHERE P.SEQUENCIAL_ROMANEIO = :romaneio");
}

// Narrows SqlItemPedidoLote to batches already tied to a note's item; those released by
// liberaLotes drop out of this count.
QString SqlDistribuido() {
    return QStringLiteral("SELECT /*4492*/ COUNT(*) QUANTIDADE FROM KARVO_VEN.ITEM_PEDIDO_LOTE L "
                          "JOIN KARVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
                          "JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                          "WHERE P.SEQUENCIAL_ROMANEIO = :romaneio AND L.DISTRIBUIDO = 1 "
                          "AND L.ID_ITEM_SAIDA_PRODUTO IS NOT NULL");
}

// Searches by order alone, so a cancelled or denied note of the order is found whichever shipment
// it belongs to.
QString SqlVerificaBExcluir() {
    return QStringLiteral("SELECT /*4492*/ SEQUENCIAL_NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA "
                          "WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND SITUACAO IN ('C', 'R')");
}

// Takes the current actions by value and returns them changed. An action that no rule touches
// keeps its incoming value: ctrc while it is not visible, liberar outside FRIG and SOAP, duplicata
// inside them, and cancela for a situation other than the four known ones. Later assignments
// override earlier ones, so the order of the steps matters.
AcoesNota RegraLinha(const TelaNotas& t, const LinhaNota& l, AcoesNota a) {
    const QString& s = l.situacao;
    const bool frigSoap = FrigOuSoap(l.ramo);
    const bool morta = s.startsWith(u'C') || s.startsWith(u'R');
    a.alterarObs = s == u"G";
    a.gridEditavel = t.utilizaSeloFiscal && s != u"I";
    // Only the note with the highest number can be undone: with maiorNota 120, note 120 offers it
    // and note 119 does not. The null test is needed because a null number converts to 0 and would
    // equal a null maximum.
    a.desfazer = !l.vazia && s != u"I" && !l.nota.isNull() && l.nota.toDouble() == l.maiorNota.toDouble();
    if (t.ctrcVisivel) a.ctrc = !l.vazia && !morta;
    // This is only the starting value; the FRIG/SOAP block below may switch it off, and the 'G'
    // branch may switch it on.
    a.adiciona = l.alterarNotaSaida == 1;
    if (frigSoap) {
        a.liberar = s == u"I";
        if (t.bloqueiaInclusao) a.adiciona = false;
    }
    if (s == u"C" || s == u"R") {
        a.cancela = a.modifica = a.exclui = a.notaFiscal = a.notaFiscalMenu = false;
    } else if (s == u"I") {
        // A printed note can no longer be edited or deleted. The menu entry stays on, but the
        // direct action also needs controlaFormulario to be 0.
        a.modifica = a.exclui = false;
        a.cancela = t.permiteCancelar;
        a.notaFiscalMenu = true;
        a.notaFiscal = t.controlaFormulario == 0;
    } else if (s == u"G") {
        a.notaFiscal = a.notaFiscalMenu = true;
        a.cancela = false;
        // A generated note is changed or deleted only by a user whose ALTERAR_NOTA_SAIDA is 1.
        if (l.alterarNotaSaida == 1) {
            a.modifica = true;
            // Adding is allowed again while no batch is distributed, even if bloqueiaInclusao
            // switched it off above.
            if (t.revendaOuDistribuicao && t.distribuidoAberto && t.distribuidos == 0) a.adiciona = true;
            // Deletion is withheld once the order has a cancelled or denied note.
            a.exclui = !l.pedidoTemCanceladaOuDenegada;
        } else {
            a.modifica = a.exclui = false;
        }
    }
    if (!frigSoap) a.duplicata = l.duplicata == u"Sim";
    // Must come after the situation branches, since they may have set notaFiscal to true for an
    // empty row.
    if (l.vazia) a.notaFiscal = false;
    a.receituario = l.ramo == u"AGRI" && !morta && l.operacaoPedido != u"R";
    return a;
}

// The notes come from selection list 0 in KARVO.CLAUSULA_IN, which has to be filled beforehand.
// Each one moves up by 1000, so note 250 becomes 1250. The new situation 'G' keeps a second call
// from raising it again.
void LiberaNotas(hostdb::Session& s) {
    // Only printed notes go back to 'G': a generated note needs no release,
    // and a cancelled or denied one must stay as it is.
    s.execute(QStringLiteral("UPDATE /*4492*/ KARVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G' "
                             "WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0) "
                             "AND SITUACAO = 'I'"));
}

void DesfazerFaturamento(hostdb::Session& s, const QVariant& romaneio, const QVariant& pedido) {
    emTransacao(s, [&] {
        s.execute(QStringLiteral("BEGIN KARVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, "
                                 ":sequencial_pedido); END;"),
                  {{QStringLiteral("seq_romaneio"), romaneio}, {QStringLiteral("sequencial_pedido"), pedido}});
    });
}

// One linked title with a received amount above 0, or with a settlement date, is enough to refuse.
// A null amount counts as 0, and a note without titles passes.
void VerificaTitulosRecebidos(hostdb::Session& s, const QVariant& nota) {
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN "
                                "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                "WHERE R.SEQUENCIAL_NOTA_SAIDA = :N) "
                                "AND (NVL(T.VALOR_RECEBIDO, 0) > 0 OR T.DATA_BAIXA IS NOT NULL)"),
                 {{kNota, nota}})
            .toInt() > 0)
        throw RecusaNotaRomaneio(QStringLiteral("A nota possui título(s) a receber com valor recebido. "
                                                "A exclusão não é permitida."));
}

// Clears what depends on the note for FRIG and SOAP, and does nothing for another ramo. The check
// for received titles comes first, so a refusal leaves all rows untouched. No transaction is
// opened here, so the deletes stand or fall together only within one held by the caller. The
// note's own row is not deleted.
void ExclusaoNota(hostdb::Session& s, const ContextoRomaneio& ctx, const QVariant& nota, const QString& ramo) {
    if (!FrigOuSoap(ramo)) return;
    VerificaTitulosRecebidos(s, nota);
    const Params n{{kNota, nota}};
    s.execute(QStringLiteral("DELETE FROM /*4492*/ KARVO_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R "
                             "AND SEQUENCIAL_NOTA_SAIDA = :N"),
              {{QStringLiteral("R"), ctx.SEQUENCIAL_ROMANEIO}, {kNota, nota}});
    // The title keys must be read before the links are deleted, because the links are what leads
    // from the note to its titles.
    auto q = s.prepare(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER "
                                      "WHERE SEQUENCIAL_NOTA_SAIDA = :N"));
    q->bind(kNota, nota);
    q->execute();
    QList<QVariant> titulos;
    while (q->next()) titulos << q->value(0);
    // The links first: they hold a foreign key to their title.
    s.execute(QStringLiteral("DELETE FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N"), n);
    for (const QVariant& t : titulos)
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                  {{QStringLiteral("T"), t}});
    if (ctx.revendaOuDistribuicao()) liberaLotes(s, nota);
}

// Only a printed note qualifies, and the two methods named here rule it out even then.
bool ReimpressaoHabilitada(const QString& situacao, const QString& calculo) {
    return situacao == u"I" && calculo != u"METODO_B" && calculo != u"METODO_H";
}

// FRIG, SOAP and AGRI go through the package whatever the method, and METODO_B does so whatever
// the ramo.
bool CancelaPeloPacote(const QString& ramo, const QString& calculo) {
    return ramo == u"FRIG" || ramo == u"SOAP" || ramo == u"AGRI" || calculo == u"METODO_B";
}

// Records the reason, cancels the note by package or by direct update, then decides whether the
// order closes too. All steps share one transaction, and the order is examined last because that
// depends on the situation the note has by then.
void CancelaNota(hostdb::Session& s, const ContextoRomaneio& ctx, const CancelamentoNota& c, const QString& ramo,
                 const QString& calculo) {
    emTransacao(s, [&] {
        // The reason is cut to its first 40 characters before it is stored.
        s.execute(QStringLiteral("UPDATE /*4497*/ KARVO_MAT.NOTA_SAIDA SET OBSERVACOES_LIVROS_FISCAIS = :MOTIVO "
                                 "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                  {{QStringLiteral("MOTIVO"), c.motivo.left(40)}, {kNota, c.nota}});
        const bool pacote = CancelaPeloPacote(ramo, calculo);
        if (pacote) {
            s.execute(QStringLiteral("BEGIN /*4497*/ KARVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:SEQUENCIAL_PEDIDO, "
                                     ":SEQUENCIAL_NOTA_SAIDA, :REIMPRIMIR_NOTA); END;"),
                      {{QStringLiteral("SEQUENCIAL_PEDIDO"), c.pedido},
                       {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), c.nota},
                       {QStringLiteral("REIMPRIMIR_NOTA"), c.reimprimir ? 1 : 0}});
            // Batches are freed only when no reprint is wanted; otherwise they stay tied to the
            // items of the cancelled note.
            if (!c.reimprimir && ctx.revendaOuDistribuicao()) liberaLotes(s, c.nota);
        } else {
            // No package turns the note to 'C' on this path: the dialog does.
            s.execute(QStringLiteral("UPDATE /*4497*/ KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' "
                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                      {{kNota, c.nota}});
        }
        // Off the package path, and outside revendaOuDistribuicao, the order closes without a look
        // at its other notes. In the remaining cases it closes only when no note has a situation
        // other than 'C': with one note 'C' and another 'I' the count is 1 and the order is left
        // alone. A denied note also counts as remaining.
        if (!pacote && !ctx.revendaOuDistribuicao()) {
            fechaPedido(s, c.pedido, c.reimprimir);
        } else if (s.scalar(QStringLiteral("SELECT /*4497*/ COUNT(*) FROM KARVO_MAT.NOTA_SAIDA "
                                           "WHERE SEQUENCIAL_PEDIDO = :P AND SITUACAO <> 'C'"),
                            {{QStringLiteral("P"), c.pedido}})
                       .toInt() == 0) {
            fechaPedido(s, c.pedido, c.reimprimir);
        }
    });
}

// Only notes in situation 'G' change; others in the list are passed over without an error, as the
// update matches no row. Appending puts a blank between the texts, so "A" and "B" give "A B"; in
// Oracle a null old text leaves just the blank and the new text.
void AtualizaObservacoes(hostdb::Session& s, const QList<QVariant>& notas, const QString& texto, bool acrescentar) {
    const QString sql =
        acrescentar ? QStringLiteral("UPDATE /*6320*/ KARVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = "
                                     "OBSERVACOES_CORPO || ' ' || :TEXTO WHERE SEQUENCIAL_NOTA_SAIDA = :N "
                                     "AND SITUACAO = 'G'")
                    : QStringLiteral("UPDATE /*6320*/ KARVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :TEXTO "
                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :N AND SITUACAO = 'G'");
    // One transaction covers the whole list.
    emTransacao(s, [&] {
        for (const QVariant& n : notas) s.execute(sql, {{QStringLiteral("TEXTO"), texto}, {kNota, n}});
    });
}

// A null or blank seal is accepted without a query. Only printed notes make a seal taken, so one
// held by a generated note is still accepted.
void VerificaSeloFiscal(hostdb::Session& s, const QVariant& selo) {
    if (selo.isNull() || selo.toString().trimmed().isEmpty()) return;
    if (s.scalar(QStringLiteral("SELECT /*4492*/ COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' "
                                "AND SELO_FISCAL_NUMERO LIKE :SELO"),
                 {{QStringLiteral("SELO"), selo.toString()}})
            .toInt() > 0)
        throw RecusaNotaRomaneio(QStringLiteral("Este número de Selo Fiscal já foi impresso em outra nota! Informe o "
                                                "número correto! "));
}

// Cancelled and denied notes count in the maximum as well, so their numbers are not given out
// again at the end of the series. A series without notes starts at 1. Nothing is locked or
// reserved here: two sessions asking at once can get the same number.
double ProximoNumeroNota(hostdb::Session& s, const QString& serie) {
    return s.scalar(QStringLiteral("SELECT /*4492*/ NVL(MAX(NOTA_SAIDA), 0) + 1 FROM KARVO_MAT.NOTA_SAIDA "
                                   "WHERE SERIE = :SERIE"),
                    {{QStringLiteral("SERIE"), serie}})
        .toDouble();
}

// Gives the number to be stored, as opposed to the unreserved one from ProximoNumeroNota. The
// caller must already be in the transaction that saves the note; calling it outside one is a
// programming error, hence logic_error and not a refusal.
double NumeroNotaNaGravacao(hostdb::Session& s, const QString& serie) {
    if (!s.inTransaction()) throw std::logic_error("NumeroNotaNaGravacao outside the save's transaction");
    // The lock must precede the read of the maximum. Oracle holds it until commit or rollback, so
    // another session cannot insert a note between this read and the end of the save. Plain
    // queries by others still run, but their writes to the table wait.
    s.execute(QStringLiteral("LOCK TABLE KARVO_MAT.NOTA_SAIDA IN EXCLUSIVE MODE"));
    return ProximoNumeroNota(s, serie);
}

}  // namespace shipments
