/*
 * Moves boxes from one order to another, where an order may live in the local database or beyond
 * the MASTER link. The lookups tell which side holds an order or item, and the transfer needs the
 * side of both orders because table names and steps depend on it. For each box the transfer finds
 * a receiving item and moves the row, then recounts the touched items and writes the journal, as
 * one unit of work. Item ids reach the recount through KARVO.CLAUSULA_IN, with key 1 for giving
 * items and key 2 for receiving ones. The journal later tells which boxes came from a given order.
 */
#include "shipments/box_transfer/rules/transferencia_caixas.h"

#include <hostdb/clock.h>

#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>

namespace edoc::transferencia {

namespace {

// "NAME" locally, "NAME@MASTER" over the link.
QString em(Base b, const char* nome) {
    const QString n = QLatin1String(nome);
    // Any side other than Remota gets the plain name, Nenhuma included. Callers must therefore
    // rule out Nenhuma first, as caixas and transfere do, or the statement would run on the local
    // tables.
    return b == Base::Remota ? n + QStringLiteral("@MASTER") : n;
}

// Order, item and product numbers arrive as doubles and are rounded, not cut: 1234.9999 becomes
// 1235, where a cast would give 1234.
QVariant chave(double v) { return QVariant(qlonglong(std::llround(v))); }

const QString kSemBase = QString::fromUtf8("Pedido de Origem ou de Destino não validado! Informe os pedidos novamente.");

}  // namespace

QString nomeBase(Base b) {
    switch (b) {
    case Base::Local:
        return QStringLiteral("LOCAL");
    case Base::Remota:
        return QStringLiteral("REMOTO");
    default:
        return {};
    }
}

// Reverses nomeBase. The comparison is exact, so "local" or an empty text gives Nenhuma.
Base baseDe(const QString& nome) {
    if (nome == u"LOCAL") return Base::Local;
    if (nome == u"REMOTO") return Base::Remota;
    return Base::Nenhuma;
}

// The product filter tests the product of the order item, not the one in the box. If code 20 was
// shipped under an item for code 10, filtering by 10 lists that box and filtering by 20 does not.
// Code 0 compares the column with itself and lets all products through. caixas reads the columns
// by position, so their order is part of the contract.
QString sqlCaixas(Base b) {
    return QStringLiteral(
               "SELECT /*PRG #6174*/ '%1' TIPO, L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA,\n"
               "       L.SEQUENCIAL_PRODUTO, SUBSTR(LPAD(PR.CODIGO_PRODUTO, 8, '0') || ' - ' || PR.DESCRICAO, 1, 250) PRODUTO,\n"
               "       L.PESO, L.DATA_PRODUCAO, L.QUANTIDADE, I.SEQUENCIAL_PRODUTO PRODUTO_PEDIDO,\n"
               "       L.SEQUENCIAL_PRODUTO PRODUTO_EXPEDIDO,\n"
               "       (SELECT MAX(NVL(T.SIF, E.CODIGO_SIF)) FROM KARVO_PCP.LOTE_ENTRADA E\n"
               "          LEFT JOIN KARVO_PCP.ITEM_TABELA_PCP T ON T.ID_ITEM_TABELA_PCP = E.ID_ITEM_TABELA_PCP\n"
               "         WHERE E.NUMERO_CAIXA = L.NUMERO_CAIXA) CODIGO_SIF\n"
               "  FROM %2 L, %3 I, %4 P, %4 PR\n"
               " WHERE L.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
               "   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
               "   AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
               "   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "   AND P.CODIGO_PRODUTO = DECODE(:CODIGO_PRODUTO, 0, P.CODIGO_PRODUTO, :CODIGO_PRODUTO)\n"
               " ORDER BY L.NUMERO_CAIXA, L.ID_ITEM_PEDIDO_LOTE")
        .arg(nomeBase(b), em(b, "KARVO_VEN.ITEM_PEDIDO_LOTE"), em(b, "KARVO_VEN.ITEM_PEDIDO"), em(b, "KARVO_VEN.PRODUTO"));
}

// An item can receive a box if its product is the shipped one, or contains it one or two
// composition levels down. If product 10 is made of 20 and 20 of 30, a box of 30 fits an item of
// 10 through the third branch; a fourth level would not match. UNION removes an item found by more
// than one branch.
QString sqlItemDestino(Base b) {
    // Item 0 leaves the choice open to any matching item of the order, while another number limits
    // all three branches to that item.
    const QString item = QStringLiteral(
        "((:SEQUENCIAL_ITEM_PEDIDO = 0) OR (IP.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO))");
    return QStringLiteral(
               "SELECT /*PRG #6174*/ IP.SEQUENCIAL_ITEM_PEDIDO FROM %1 IP\n"
               " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO_EXPEDIDO\n"
               "   AND %3\n"
               "UNION\n"
               "SELECT IP.SEQUENCIAL_ITEM_PEDIDO FROM %1 IP, %2 C\n"
               " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND C.SEQUENCIAL_PRODUTO_PAI = IP.SEQUENCIAL_PRODUTO\n"
               "   AND C.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO_EXPEDIDO AND %3\n"
               "UNION\n"
               "SELECT IP.SEQUENCIAL_ITEM_PEDIDO FROM %1 IP, %2 C1, %2 C2\n"
               " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND C1.SEQUENCIAL_PRODUTO_PAI = IP.SEQUENCIAL_PRODUTO\n"
               "   AND C2.SEQUENCIAL_PRODUTO_PAI = C1.SEQUENCIAL_PRODUTO_FILHO\n"
               "   AND C2.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO_EXPEDIDO AND %3")
        .arg(em(b, "KARVO_VEN.ITEM_PEDIDO"), em(b, "KARVO_VEN.COMPOSICAO"), item);
}

// COMPOSICAO_VIRTUAL is a function, and for the remote side the link name goes between its name
// and the parenthesis, which is where em leaves it. The ordering matters because possuiComposto
// reads just the first row, that of the lowest item id.
QString sqlComposto(Base b) {
    return QStringLiteral(
               "SELECT /*PRG #6174*/ PR.SEQUENCIAL_PRODUTO, NVL(PR.ROMANEIO_COMPOSICAO, 0) ROMANEIO_COMPOSICAO,\n"
               "       %3(PR.CODIGO_MATERIAL) COMPOSICAO_VIRTUAL\n"
               "  FROM %1 I, %2 PR\n"
               " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO")
        .arg(em(b, "KARVO_VEN.ITEM_PEDIDO"), em(b, "KARVO_VEN.PRODUTO"), em(b, "KARVO_MAT.COMPOSICAO_VIRTUAL"));
}

// A group matches in both directions: when an ordered product belongs to it and when an ordered
// product is the one it replaces.
QString sqlSimilar(Base b) {
    return QStringLiteral(
               "SELECT /*PRG #6174*/ G.ID_GRUPO_PRODUTO FROM %1 G\n"
               " WHERE EXISTS (SELECT 1 FROM %2 I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "                  AND (G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO OR G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO))")
        .arg(em(b, "KARVO_VEN.GRUPO_PRODUTO"), em(b, "KARVO_VEN.ITEM_PEDIDO"));
}

// The local side is tried first, so a number present on both sides resolves to the local order,
// unless its status is refused there. The refused statuses form one string of letters: "FC"
// refuses 'F' and 'C'. An order without status is tested as '-', and a null list refuses none.
PedidoEncontrado localizaPedido(hostdb::Session& s, double pedido, const QString& situacoesRecusadas) {
    for (Base b : {Base::Local, Base::Remota}) {
        auto q = s.prepare(QStringLiteral("SELECT /*PRG #6174*/ C.RAZAO_SOCIAL FROM %1 P, %2 C\n"
                                          " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND P.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                          "   AND (:RECUSADAS IS NULL OR INSTR(:RECUSADAS, NVL(P.SITUACAO, '-')) = 0)")
                               .arg(em(b, "KARVO_VEN.PEDIDO"), em(b, "KARVO_FIN.CLIENTE")));
        q->bind(QStringLiteral("PEDIDO"), chave(pedido));
        q->bind(QStringLiteral("RECUSADAS"), situacoesRecusadas);
        q->execute();
        if (q->next()) return {b, q->value(0).toString()};
    }
    return {};
}

ItemEncontrado localizaItem(hostdb::Session& s, double pedido, double codigoProduto, bool destino) {
    for (Base b : {Base::Local, Base::Remota}) {
        // A local destination order may still have no items, and the outer join then returns the
        // product anyway, with a null item that reads as 0. That is the value sqlItemDestino takes
        // as any item. If the order does have items, the product must be one of them. The other
        // cases require an existing item.
        const bool externo = destino && b == Base::Local;
        auto q = s.prepare(
            QStringLiteral("SELECT /*PRG #6174*/ PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO FROM %1 PR, %2 I, %3 P\n"
                           " WHERE PR.CODIGO_PRODUTO = decode(:codigo_produto,0,pr.codigo_produto,:codigo_produto)\n"
                           "%4"
                           "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                           " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO")
                .arg(em(b, "KARVO_VEN.PRODUTO"), em(b, "KARVO_VEN.ITEM_PEDIDO"), em(b, "KARVO_VEN.PEDIDO"),
                     externo ? QStringLiteral("AND pr.sequencial_produto  = nvl(i.sequencial_produto,pr.sequencial_produto)\n"
                                              "AND i.sequencial_pedido(+) = p.sequencial_pedido\n")
                             : QStringLiteral("   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                              "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n")));
        q->bind(QStringLiteral("CODIGO_PRODUTO"), chave(codigoProduto));
        q->bind(QStringLiteral("SEQUENCIAL_PEDIDO"), chave(pedido));
        q->execute();
        if (q->next()) return {b, q->value(0).toString(), q->value(1).toDouble()};
    }
    return {};
}

// An order without items gives no row and so false, before any column is read.
bool possuiComposto(hostdb::Session& s, double pedido, Base b) {
    auto q = s.prepare(sqlComposto(b));
    q->bind(QStringLiteral("SEQUENCIAL_PEDIDO"), chave(pedido));
    q->execute();
    // Only the first row counts.
    return q->next() && (q->value(1).toInt() == 1 || q->value(2).toInt() == 1);
}

bool possuiSimilar(hostdb::Session& s, double pedido, Base b) {
    auto q = s.prepare(sqlSimilar(b));
    q->bind(QStringLiteral("SEQUENCIAL_PEDIDO"), chave(pedido));
    q->execute();
    return q->next();
}

std::vector<Caixa> caixas(hostdb::Session& s, double pedido, double codigoProduto, Base b) {
    std::vector<Caixa> out;
    // Without this return, em would build plain table names and list local boxes for an order that
    // was found nowhere.
    if (b == Base::Nenhuma) return out;
    auto q = s.prepare(sqlCaixas(b));
    q->bind(QStringLiteral("SEQUENCIAL_PEDIDO"), chave(pedido));
    q->bind(QStringLiteral("CODIGO_PRODUTO"), chave(codigoProduto));
    q->execute();
    // Position 0 is the side's name and is skipped, and position 10 is the shipped product, which
    // transfere later matches against the destination. A column added in the middle of sqlCaixas
    // would shift these numbers.
    while (q->next())
        out.push_back({q->value(1).toLongLong(), q->value(2).toLongLong(), q->value(3).toString(),
                       q->value(10).toLongLong(), q->value(5).toString()});
    return out;
}

// Empty when no product was left behind, so the text can also serve as the test for a full
// transfer. Otherwise the products follow the heading, separated by carriage returns.
QString Resultado::mensagem() const {
    if (naoTransferidos.isEmpty()) return {};
    return QString::fromUtf8("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
                             "transferidos.") +
           QLatin1Char('\r') + naoTransferidos.join(QLatin1Char('\r'));
}

namespace {

// The move of one box by the pair of sides, prepared once per transfer.
class Movimento {
public:
    // Chooses the steps once, from the two sides, so that move only binds and executes. On the
    // same side the box keeps its row and key and just changes item; between sides it becomes a
    // new row.
    Movimento(hostdb::Session& s, Base origem, Base destino) {
        auto prepara = [&](const QString& sql) { return s.prepare(sql); };
        // This list and the SELECT of the copy below must match in number and order, 23 each. The
        // last seven do not come from the old row: five become null, from the current account to
        // its cancelled mark, LIBERADO becomes 1 and the creator is the current user.
        const QString colunas = QStringLiteral(
            "ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM, DISTRIBUIDO, ID_LOTE_VALIDADE, ID_ITEM_PRATELEIRA, "
            "CODIGO_ALMOXARIFADO, LOTE, ID_LOTE_ENTRADA, SEQUENCIAL_CONTA_CORRENTE, DATA_DEVOLUCAO, "
            "ID_ITEM_RECEPCAO_PRODUTO, ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO, USUARIO_CRIACAO");
        if (origem == destino) {
            passos_.push_back(prepara(
                QStringLiteral("UPDATE %1 SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO "
                               "WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE")
                    .arg(em(origem, "KARVO_VEN.ITEM_PEDIDO_LOTE"))));
            passos_.push_back(
                prepara(QStringLiteral("BEGIN %1(:ID_ITEM_PEDIDO_LOTE); END;")
                            .arg(em(origem, "KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO"))));
            // With both orders remote, only MASTER has replication mode switched. With both local,
            // the two pointers stay null and move skips the switching.
            if (origem == Base::Remota) {
                liga_ = prepara(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;"));
                desliga_ = prepara(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;"));
            }
            return;
        }
        // Between the sides: a copy on the receiving side with its own key, the row gone from the giving side.
        liga_ = prepara(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; "
                                       "KARVO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;"));
        desliga_ = prepara(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; "
                                          "KARVO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;"));
        // The copy must precede the delete in the list, because it reads its values from the row
        // that the delete removes.
        passos_.push_back(prepara(
            QStringLiteral("INSERT INTO %1 (%3)\n"
                           "SELECT %4, :SEQ_ITEM_PEDIDO_DESTINO, L.ID_LOTE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO,\n"
                           "       L.SEQUENCIAL_PRODUTO, L.QUANTIDADE, L.DATA_MOVIMENTACAO, L.PESO_EMBALAGEM, L.DISTRIBUIDO,\n"
                           "       L.ID_LOTE_VALIDADE, L.ID_ITEM_PRATELEIRA, L.CODIGO_ALMOXARIFADO, L.LOTE, L.ID_LOTE_ENTRADA,\n"
                           "       NULL, NULL, NULL, NULL, NULL, 1, USER\n"
                           "  FROM %2 L WHERE L.ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE")
                .arg(em(destino, "KARVO_VEN.ITEM_PEDIDO_LOTE"), em(origem, "KARVO_VEN.ITEM_PEDIDO_LOTE"), colunas,
                     em(destino, "KARVO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL"))));
        passos_.push_back(prepara(QStringLiteral("DELETE FROM %1 WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE")
                                      .arg(em(origem, "KARVO_VEN.ITEM_PEDIDO_LOTE"))));
    }

    // Runs the steps in the order the constructor added them, between switching replication mode
    // on and off. The mode is set for each box, so it is off again while transfere searches for
    // the next item.
    void move(qint64 caixa, qint64 itemDestino) {
        if (liga_) liga_->execute();
        try {
            for (auto& p : passos_) {
                p->bind(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), caixa);
                p->bind(QStringLiteral("SEQ_ITEM_PEDIDO_DESTINO"), itemDestino);
                p->execute();
            }
        } catch (...) {
            // The mode must not stay on after a failed step. If this call fails too, its exception
            // replaces the first one, and transfere makes another attempt to switch it off.
            if (desliga_) desliga_->execute();
            throw;
        }
        if (desliga_) desliga_->execute();
    }

private:
    std::unique_ptr<hostdb::Statement> liga_, desliga_;
    std::vector<std::unique_ptr<hostdb::Statement>> passos_;
};

// Only adds rows, so the key must have been emptied first, which transfere does at the start of
// its transaction.
void escreveItens(hostdb::Session& s, int chaveLista, const std::vector<qint64>& itens) {
    auto ins = s.prepare(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)"));
    for (qint64 i : itens) {
        ins->bind(QStringLiteral("CHAVE"), chaveLista);
        ins->bind(QStringLiteral("NUMERO"), i);
        ins->execute();
    }
}

std::vector<qint64> itensDaLista(hostdb::Session& s, int chaveLista) {
    std::vector<qint64> out;
    auto q = s.prepare(QStringLiteral("SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY NUMERO"));
    q->bind(QStringLiteral("CHAVE"), chaveLista);
    q->execute();
    while (q->next()) out.push_back(q->value(0).toLongLong());
    return out;
}

// The journal of one moved box: the row of the move it reverses goes, else a new row.
class Diario {
public:
    explicit Diario(hostdb::Session& s)
        : ultimo_(s.prepare(QStringLiteral(
              "SELECT ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO "
              "FROM KARVO_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = :NUMERO_CAIXA ORDER BY ID_CONTROLE_ETIQUETA DESC"))),
          exclui_(s.prepare(
              QStringLiteral("DELETE FROM KARVO_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :ID"))),
          insere_(s.prepare(QStringLiteral(
              "INSERT INTO KARVO_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, "
              "SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA) "
              "VALUES (KARVO_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL, :NUMERO_CAIXA, :ORIGEM, :DESTINO, :DATA, USER)"))),
          agora_(hostdb::clock::now()) {}

    // Only the box's latest row is compared, with the pair of orders taken in either direction.
    // After 100 to 200, a move from 200 to 100 deletes the row and adds none. After 100 to 200 to
    // 300, a move back to 200 deletes only the last row, and the box counts again as moved from
    // 100 to 200.
    void registra(const QString& caixa, qint64 origem, qint64 destino) {
        // A box without a number has no history to look up, so it goes straight to a new row.
        if (!caixa.isEmpty()) {
            ultimo_->bind(QStringLiteral("NUMERO_CAIXA"), caixa);
            ultimo_->execute();
            if (ultimo_->next()) {
                const qint64 o = ultimo_->value(1).toLongLong(), d = ultimo_->value(2).toLongLong();
                if ((o == origem && d == destino) || (o == destino && d == origem)) {
                    exclui_->bind(QStringLiteral("ID"), ultimo_->value(0));
                    exclui_->execute();
                    return;
                }
            }
        }
        insere_->bind(QStringLiteral("NUMERO_CAIXA"), caixa);
        insere_->bind(QStringLiteral("ORIGEM"), origem);
        insere_->bind(QStringLiteral("DESTINO"), destino);
        insere_->bind(QStringLiteral("DATA"), agora_);
        insere_->execute();
    }

private:
    std::unique_ptr<hostdb::Statement> ultimo_, exclui_, insere_;
    // Read once in the constructor, so all rows of one transfer carry the same time.
    QDateTime agora_;
};

}  // namespace

// The refusals come before any write and before the try, so they reach the caller as Recusa. A box
// with no matching item is reported in the result and does not stop the others, whereas any other
// failure undoes the whole call.
Resultado transfere(hostdb::Session& s, const Transferencia& t, const std::vector<Caixa>& selecionadas) {
    if (t.origem == 0) throw Recusa(QString::fromUtf8("É necessário selecionar o pedido onde se encontram as etiquetas !"));
    if (t.destino == 0)
        throw Recusa(QString::fromUtf8("É necessário selecionar o pedido para onde serão movidas as etiquetas !"));
    // Returns and cancellations skip this test, since they may take boxes out of an order that is
    // already in status 'F'.
    if (!t.devolucao && !t.cancelamento &&
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SITUACAO = 'F'"),
                 {{QStringLiteral("P"), chave(t.origem)}})
                .toInt() > 0)
        throw Recusa(QString::fromUtf8("Não é permitido exportar caixas de Pedidos já Faturados!"));
    // Without the sides of both orders no statement would know where to write.
    if (t.baseOrigem == Base::Nenhuma || t.baseDestino == Base::Nenhuma) throw Recusa(kSemBase);

    const qint64 origem = chave(t.origem).toLongLong(), destino = chave(t.destino).toLongLong();
    const bool propria = !s.inTransaction();
    // With a transaction already open, the savepoint marks where this call began, so a failure can
    // undo its work without touching what the caller did before.
    if (propria)
        s.begin();
    else
        s.execute(QStringLiteral("SAVEPOINT TRANSFERENCIA_CAIXAS"));
    Resultado r;
    try {
        // Clears what an earlier call left, so the recount sees only this transfer's items. A
        // caller loses anything it kept under keys 1 and 2.
        s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE IN (1, 2)"));
        Movimento movimento(s, t.baseOrigem, t.baseDestino);
        auto alvo = s.prepare(sqlItemDestino(t.baseDestino));
        alvo->bind(QStringLiteral("SEQUENCIAL_PEDIDO"), destino);
        // The order and the item are bound once and hold for all boxes; inside the loop only the
        // shipped product changes.
        alvo->bind(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), chave(t.itemDestino));
        const bool consistencia =
            s.scalar(QStringLiteral("SELECT NVL(C.GERA_CONSISTENCIA_ENTRADA, 0) FROM KARVO_VEN.PEDIDO P, "
                                    "KARVO_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = "
                                    "P.SEQUENCIAL_CATEGORIA_PEDIDO AND P.SEQUENCIAL_PEDIDO = :P"),
                     {{QStringLiteral("P"), origem}})
                .toInt() == 1;
        // Stays null unless the origin order's category has the consistency flag at 1, and the
        // loop uses the pointer itself as the test.
        std::unique_ptr<hostdb::Statement> limpaConsistencia;
        if (consistencia)
            limpaConsistencia = s.prepare(QStringLiteral(
                "DELETE FROM KARVO_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_CAIXA = :NUMERO_CAIXA "
                "AND SEQUENCIAL_PEDIDO = :PEDIDO"));
        // Sets keep each item once: thirty boxes leaving item 5 cause one recount of it, not
        // thirty.
        std::set<qint64> deram, receberam;
        // Points into the caller's vector, which must stay unchanged until the journal is written
        // at the end.
        std::vector<const Caixa*> movidas;
        movidas.reserve(selecionadas.size());
        QString ultimoDeixado;
        for (const Caixa& c : selecionadas) {
            alvo->bind(QStringLiteral("SEQUENCIAL_PRODUTO_EXPEDIDO"), c.produtoExpedido);
            alvo->execute();
            if (!alvo->next()) {
                // Only a repetition right after the same product is dropped. Boxes left behind as
                // A, A, B are reported as A, B, but A, B, A stays as three entries, so the order
                // of the selection shows in the message.
                if (c.produto != ultimoDeixado) r.naoTransferidos << c.produto;
                ultimoDeixado = c.produto;
                continue;
            }
            const qint64 item = alvo->value(0).toLongLong();
            movimento.move(c.id, item);
            // This is the item the box had when it was listed; its row now points elsewhere or is
            // gone, so the giving item has to be taken from the selection.
            deram.insert(c.item);
            receberam.insert(item);
            if (limpaConsistencia) {
                limpaConsistencia->bind(QStringLiteral("NUMERO_CAIXA"), c.numeroCaixa);
                limpaConsistencia->bind(QStringLiteral("PEDIDO"), origem);
                limpaConsistencia->execute();
            }
            movidas.push_back(&c);
        }
        r.movidas = int(movidas.size());
        // If no box found an item, the recounts and the journal are skipped, and the result
        // carries only the products left behind.
        if (!movidas.empty()) {
            escreveItens(s, 1, {deram.begin(), deram.end()});
            escreveItens(s, 2, {receberam.begin(), receberam.end()});
            auto conta = [&](Base b) {
                return s.prepare(
                    QStringLiteral("BEGIN %1(:ITEM); END;").arg(em(b, "KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO")));
            };
            // The giving items are recounted only for a local origin in an ordinary transfer.
            // Returns, cancellations and remote origins go straight to the receiving items.
            if (t.baseOrigem == Base::Local && !t.devolucao && !t.cancelamento) {
                auto c = conta(Base::Local);
                for (qint64 i : itensDaLista(s, 1)) {
                    c->bind(QStringLiteral("ITEM"), i);
                    c->execute();
                }
            }
            auto expedido = s.prepare(QStringLiteral("UPDATE %1 SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM")
                                          .arg(em(t.baseDestino, "KARVO_VEN.ITEM_PEDIDO")));
            auto c = conta(t.baseDestino);
            for (qint64 i : itensDaLista(s, 2)) {
                // Each receiving item is marked as shipped before its recount runs, so the package
                // already sees EXPEDIDO as 1.
                expedido->bind(QStringLiteral("ITEM"), i);
                expedido->execute();
                c->bind(QStringLiteral("ITEM"), i);
                c->execute();
            }
            Diario diario(s);
            // The journal is written in the same transaction as the moves, so a rollback removes
            // both and no row can describe a move that did not last.
            for (const Caixa* c : movidas) diario.registra(c->numeroCaixa, origem, destino);
        }
        // A failing commit also lands in the handler below and is rolled back. With a caller's
        // transaction nothing is committed here, and the moves last only if the caller commits.
        if (propria) s.commit();
    } catch (const std::exception& e) {
        // A move that failed while switching replication mode back leaves it off all the same.
        if (t.baseOrigem == Base::Remota || t.baseDestino == Base::Remota) {
            // An error from switching the mode off is swallowed on purpose: the rollback still has
            // to run, and the caller should get the failure that started it.
            try {
                s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;"));
                // The local mode is switched only by moves between different sides, so it is only
                // then that it has to be turned off here.
                if (t.baseOrigem != t.baseDestino)
                    s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
            } catch (const std::exception&) {
            }
        }
        if (propria)
            s.rollback();
        else
            s.execute(QStringLiteral("ROLLBACK TO SAVEPOINT TRANSFERENCIA_CAIXAS"));
        // Only the text survives; the original exception type is lost, so callers can tell a
        // Recusa raised before the transaction from a failure during it.
        throw std::runtime_error(e.what());
    }
    return r;
}

// Lists the boxes still in the destination order whose latest journal row is exactly this origin
// and destination. A box moved from 100 to 200 and then to 300 is no longer listed for 100 and
// 200. A journal row with a null box number cannot equal itself in the subquery, so it is not
// picked up.
std::vector<Caixa> caixasTransferidas(hostdb::Session& s, double origem, double destino, Base baseDestino) {
    std::set<QString> nossas;
    auto q = s.prepare(QStringLiteral(
        "SELECT C.NUMERO_CAIXA FROM KARVO_VEN.CONTROLE_ETIQUETA C WHERE C.SEQUENCIAL_PEDIDO_ORIGEM = :ORIGEM "
        "AND C.SEQUENCIAL_PEDIDO_DESTINO = :DESTINO AND C.ID_CONTROLE_ETIQUETA = (SELECT MAX(U.ID_CONTROLE_ETIQUETA) "
        "FROM KARVO_VEN.CONTROLE_ETIQUETA U WHERE U.NUMERO_CAIXA = C.NUMERO_CAIXA)"));
    q->bind(QStringLiteral("ORIGEM"), chave(origem));
    q->bind(QStringLiteral("DESTINO"), chave(destino));
    q->execute();
    while (q->next()) nossas.insert(q->value(0).toString());
    std::vector<Caixa> out;
    // Product code 0 asks for the boxes of all products. The vector returned by caixas belongs to
    // this loop, so its elements can be moved out instead of copied.
    for (Caixa& c : caixas(s, destino, 0, baseDestino))
        if (nossas.count(c.numeroCaixa)) out.push_back(std::move(c));
    return out;
}

}  // namespace edoc::transferencia
