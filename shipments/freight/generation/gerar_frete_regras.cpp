/*
 * Gathers the weights, sender, carrier and texts a freight bill needs and hands them to the
 * database package that generates it. LePesoNota, LeRemetente and LeTransportadora return a
 * default struct when no row is found, while input the user must correct is thrown as
 * RecusaFreteCTRC. Selections travel as rows of KARVO.CLAUSULA_IN under a key: LeFreteAutomatico
 * reads list 0, which has to be filled before the call, and GerarFrete refills list 1 itself.
 * GerarFrete is the one function here that opens a transaction.
 */
#include "shipments/freight/generation/gerar_frete_regras.h"

#include <cmath>

namespace shipments {

namespace {

// Rounds to three decimals: 12.34567 becomes 12345.67, then 12346, then 12.346.
double kg(double x) { return std::nearbyint(x * 1000.0) / 1000.0; }

bool vazio(const QString& codigo) {
    const QString t = codigo.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

}  // namespace

PesoNota LePesoNota(hostdb::Session& s, const QVariant& seq) {
    // A SUM without GROUP BY returns one row even when no note matches, so a refused or unknown
    // note comes out as zeros through the outer NVL. The NVL on SITUACAO matters as well: NULL NOT
    // IN (...) is not true in SQL, and notes without a status would drop out of the sum.
    auto q = s.prepare(QStringLiteral(
        "SELECT /*PRG #6631*/ NVL(SUM(I.PESO), 0) PESO_NOTA, NVL(SUM(I.QUANTIDADE), 0) QTDE_ITENS "
        "FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
        "WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')"));
    q->bind(QStringLiteral("SEQ"), seq);
    q->execute();
    PesoNota p;
    if (q->next()) {
        p.PESO_NOTA = q->value(0).toDouble();
        p.QTDE_ITENS = q->value(1).toDouble();
    }
    return p;
}

bool CalculaFreteAutomatico(hostdb::Session& s, const QVariant& empresa) {
    return s.scalar(QStringLiteral(
                        "SELECT NVL(CALCULA_FRETE_AUTOMATICO, 0) FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                    {{QStringLiteral("E"), empresa}})
               .toInt() != 0;
}

// The LEFT JOINs keep an item whose product, packaging or batch is missing; an inner join would
// silently take its weight out of the order.
double PesoBrutoPedido(hostdb::Session& s, const QVariant& pedido) {
    // One row per batch of a batched item, one per unbatched item.
    auto q = s.prepare(QStringLiteral(
        "SELECT /*PRG #6631*/ L.ID_ITEM_PEDIDO_LOTE, NVL(L.PESO, 0), NVL(LE.TARA_TOTAL, 0), NVL(I.QUANTIDADE_PESO, 0), "
        "NVL(I.QUANTIDADE_FATURAR, 0), NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(EM.PESO, 0) "
        "+ NVL(PR.TARA_PRODUCAO, 0), NVL(PR.TIPO_CLASSIFICACAO, ' ') "
        "FROM KARVO_VEN.ITEM_PEDIDO I "
        "LEFT JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "LEFT JOIN KARVO_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PR.ID_EMBALAGEM "
        "LEFT JOIN KARVO_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
        "LEFT JOIN KARVO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA "
        "WHERE I.SEQUENCIAL_PEDIDO = :P"));
    q->bind(QStringLiteral("P"), pedido);
    q->execute();
    double total = 0;
    while (q->next()) {
        const bool cco = q->value(6).toString().trimmed() == QLatin1String("CCO");
        // Tare of a single box, already summed in SQL. Individual packaging 0.01 × 12 units +
        // packaging 0.30 + production tare 0.05 gives 0.47.
        const double tara = q->value(5).toDouble();
        // The batch key is null only on the row the LEFT JOIN yields for an unbatched item, so it
        // tells the two kinds of row apart.
        if (!q->value(0).isNull()) {
            const double taraLote = q->value(2).toDouble();
            // A batch of 20 with a total tare of 1.5 adds 21.5; with total tare 0 and a box tare
            // of 0.47 it adds 20.47; a CCO product adds just 20.
            total += q->value(1).toDouble() + (cco ? 0.0 : taraLote != 0 ? taraLote : tara);
        } else {
            // With weight 100, box tare 0.47 and 4 boxes billed this adds 101.88. The box count
            // matters here because the row stands for the whole item, not for one batch.
            total += q->value(3).toDouble() + (cco ? 0.0 : tara * q->value(4).toDouble());
        }
    }
    // Rounded once at the end, so per-row rounding errors do not build up.
    return kg(total);
}

FreteAutomatico LeFreteAutomatico(hostdb::Session& s, const QVariant& romaneio) {
    FreteAutomatico f;
    // Read apart from the orders so that the carrier is known even when list 0 selects none of
    // them.
    f.SEQUENCIAL_TRANSPORTADORA = s.scalar(
        QStringLiteral("SELECT SEQUENCIAL_TRANSPORTADORA FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
        {{QStringLiteral("R"), romaneio}});
    auto q = s.prepare(QStringLiteral(
        "SELECT /*PRG #6631*/ P.SEQUENCIAL_PEDIDO, R.SEQUENCIAL_TRANSPORTADORA, P.NUMERO_PEDIDO, E.NOME, E.CIDADE, E.UF, "
        "NVL(P.VALOR_FRETE, 0) "
        "FROM KARVO_VEN.PEDIDO P JOIN KARVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
        "LEFT JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE "
        "WHERE P.SEQUENCIAL_ROMANEIO = :R "
        "AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0) "
        "ORDER BY P.NUMERO_PEDIDO"));
    q->bind(QStringLiteral("R"), romaneio);
    q->execute();
    while (q->next()) {
        PedidoFreteAutomatico p;
        p.SEQUENCIAL_PEDIDO = q->value(0);
        p.SEQUENCIAL_TRANSPORTADORA = q->value(1);
        p.NUMERO_PEDIDO = q->value(2);
        p.CLIENTE = q->value(3).toString();
        p.CIDADE = q->value(4).toString();
        p.UF = q->value(5).toString();
        p.VALOR_FRETE = q->value(6).toDouble();
        f.pedidos.append(p);
    }
    // Runs after the cursor has been read to its end, as PesoBrutoPedido issues a query of its own
    // per order. The total adds the rounded weights, so it agrees with the order lines: 10.123 +
    // 5.250 gives 15.373.
    for (PedidoFreteAutomatico& p : f.pedidos) {
        p.PESO_BRUTO = PesoBrutoPedido(s, p.SEQUENCIAL_PEDIDO);
        f.PESO_BRUTO_TOTAL += p.PESO_BRUTO;
        f.VALOR_FRETE_TOTAL += p.VALOR_FRETE;
    }
    f.QTDE_PEDIDOS = int(f.pedidos.size());
    // The terms already have three decimals; this removes the binary residue left by adding them.
    f.PESO_BRUTO_TOTAL = kg(f.PESO_BRUTO_TOTAL);
    f.VALOR_FRETE_TOTAL = Arredonda(2, f.VALOR_FRETE_TOTAL);
    return f;
}

// Deletes one key's rows and leaves the other lists alone. It does not commit, so inside a
// transaction it is undone with the rest.
void LimpaLista(hostdb::Session& s, int chave) {
    s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C"), {{QStringLiteral("C"), chave}});
}

void InsereLista(hostdb::Session& s, int chave, const QVariant& numero) {
    s.execute(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:C, :N)"),
              {{QStringLiteral("C"), chave}, {QStringLiteral("N"), numero}});
}

QVariant RemetentePadrao(hostdb::Session& s, const QVariant& empresa) {
    // MIN reduces several entities with the same document to one, the lowest id, and still returns
    // a row, holding null, when none matches.
    return s.scalar(QStringLiteral("SELECT MIN(E.ID_ENTIDADE) FROM KARVO_VEN.ENTIDADE E JOIN KARVO_FIS.EMPRESA EM "
                                   "ON E.CPF_CNPJ = EM.CGC WHERE EM.CODIGO_EMPRESA = :E"),
                    {{QStringLiteral("E"), empresa}});
}

Entidade LeRemetente(hostdb::Session& s, const QVariant& id) {
    Entidade e;
    // The subquery's MIN keeps it to a single value when an entity has several client records;
    // without it the query would fail for such an entity.
    auto q = s.prepare(QStringLiteral(
        "SELECT E.NOME, NVL((SELECT MIN(C.UF) FROM KARVO_FIN.CLIENTE CL JOIN KARVO_FIN.CEP CE ON CE.CEP = CL.CEP "
        "JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = CE.CODIGO_CIDADE WHERE CL.ID_ENTIDADE = E.ID_ENTIDADE), E.UF) "
        "FROM KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = :ID"));
    q->bind(QStringLiteral("ID"), id);
    q->execute();
    if (q->next()) {
        e.existe = true;
        e.NOME = q->value(0).toString();
        e.UF = q->value(1).toString();
    }
    return e;
}

Transportadora LeTransportadora(hostdb::Session& s, const QVariant& codigo) {
    Transportadora t;
    auto q = s.prepare(
        QStringLiteral("SELECT RAZAO_SOCIAL, NVL(ACEITA_OBS_SUBCONTRATO, 0) FROM KARVO_VEN.TRANSPORTADORA "
                       "WHERE SEQUENCIAL_TRANSPORTADORA = :T"));
    q->bind(QStringLiteral("T"), codigo);
    q->execute();
    if (q->next()) {
        t.existe = true;
        t.RAZAO_SOCIAL = q->value(0).toString();
        t.aceita_obs_subcontrato = q->value(1).toInt() == 1;
    }
    return t;
}

QString ObservacaoPadrao(hostdb::Session& s, const QVariant& empresa) {
    const QString obs =
        s.scalar(QStringLiteral("SELECT OBSERVACAO_CTRC FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                 {{QStringLiteral("E"), empresa}})
            .toString();
    // A null column reads as empty text, so an unset observation is refused like an empty one.
    if (obs.isEmpty()) throw RecusaFreteCTRC(QStringLiteral("Observação não cadastrada"), RecusaFreteCTRC::Erro);
    return obs;
}

QString ObservacaoTransporte(hostdb::Session& s, const QString& memo, const QString& transportadora,
                             const QVariant& romaneio) {
    if (vazio(transportadora))
        throw RecusaFreteCTRC(QStringLiteral("Informe a Transportadora!"), RecusaFreteCTRC::Aviso);
    bool ok = false;
    const qlonglong codigo = transportadora.trimmed().toLongLong(&ok);
    // Text that is not a number gives a default Transportadora, whose flag is false. It is
    // therefore refused with the same message as an unknown carrier or one that does not take the
    // text.
    const Transportadora t = ok ? LeTransportadora(s, codigo) : Transportadora{};
    if (!t.aceita_obs_subcontrato)
        throw RecusaFreteCTRC(QStringLiteral("Observação não permitida para esta Transportadora! "),
                              RecusaFreteCTRC::Informacao);
    auto q = s.prepare(QStringLiteral(
        "SELECT MARCA_VEICULO, PLACA_VEICULO, UF_PLACA FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"));
    q->bind(QStringLiteral("R"), romaneio);
    q->execute();
    QString marca, placa, uf;
    if (q->next()) {
        marca = q->value(0).toString();
        placa = q->value(1).toString();
        uf = q->value(2).toString();
    }
    // The memo is joined without a separator, so a gap must already be at its end. Each call
    // appends the sentence again to whatever memo it gets. Vehicle fields the shipment lacks leave
    // their places empty.
    return memo + QStringLiteral("TRANSPORTE SUBCONTRATADO COM ") + t.RAZAO_SOCIAL +
           QStringLiteral(", PROPRIETARIA DO VEICULO MARCA ") + marca + QStringLiteral(", PLACA ") + placa +
           QStringLiteral(", UF ") + uf;
}

void GerarFrete(hostdb::Session& s, const QList<QVariant>& notas, const DadosGeracaoFrete& d) {
    if (vazio(d.transportadora))
        throw RecusaFreteCTRC(QStringLiteral("Informe a Transportadora!"), RecusaFreteCTRC::Aviso);
    bool ok = false;
    const qlonglong transportadora = d.transportadora.trimmed().toLongLong(&ok);
    if (!ok) throw RecusaFreteCTRC(QStringLiteral("Transportadora inválida!"), RecusaFreteCTRC::Erro);
    // With a transaction already open, the work joins it and the commit or rollback is left to the
    // caller; otherwise this function begins and ends its own.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // The list must be emptied first, or notes from an earlier selection under key 1 would
        // still be in it when the package runs.
        LimpaLista(s, 1);
        for (const QVariant& n : notas) InsereLista(s, 1, n);
        // GERAR_FRETE takes its arguments by position, so the order of the placeholders in this
        // text is what counts. The carrier goes in as the parsed number, not as the text typed.
        s.execute(QStringLiteral("BEGIN KARVO_PEC.PKG_FRETE_CTRC.GERAR_FRETE(:ROMANEIO, :REMETENTE, :PRECO, :NATUREZA, "
                                 ":QUEM_PAGA, :OBS, :TRANSPORTADORA, :CONSIDERAR, :VALOR, :PESO, :TIPO); END;"),
                  {{QStringLiteral("ROMANEIO"), d.sequencial_romaneio},
                   {QStringLiteral("REMETENTE"), d.id_entidade_remetente},
                   {QStringLiteral("PRECO"), d.id_preco_frete},
                   {QStringLiteral("NATUREZA"), d.id_natureza_carga},
                   {QStringLiteral("QUEM_PAGA"), d.quem_paga},
                   {QStringLiteral("OBS"), d.observacao},
                   {QStringLiteral("TRANSPORTADORA"), transportadora},
                   {QStringLiteral("CONSIDERAR"), d.considerar_peso},
                   {QStringLiteral("VALOR"), d.valor_frete},
                   {QStringLiteral("PESO"), d.peso_nota},
                   {QStringLiteral("TIPO"), d.tipo_frete}});
        if (propria) s.commit();
    } catch (...) {
        // The transaction may already have ended when the error arrives, for instance in a failed
        // commit, hence the second test. The rethrow keeps the original exception.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

}  // namespace shipments
