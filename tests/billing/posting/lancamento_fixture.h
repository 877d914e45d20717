/*
 * Lets tests run the posting of a settlement against real tables without opening the screens. The
 * constructor of Cenario writes the base rows and one order, opens the settlement query and ties
 * the engine to its AfterPost event. A test then adds lots and payment forms, fills a row with
 * novo, links lots to its ID with liga and saves with grava. Posting the row starts the engine
 * inside the transaction, before the cached row reaches the database. The engine asks Tela for
 * what the screens would show, so a test steers it by changing the fields of tela before saving.
 */
#pragma once
// A settlement ready to post: a purchase order of company 1 with its lots and
// price rows, payment forms, entry category and supplier; the settlement
// query over KARVO_PEC.ACERTO with its update object (cached updates), a
// stand-in of the screens the posting reads, and the save as the record
// editors do it (transaction, post, cached update, commit).

#include "billing/posting/lancamento_acerto.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include <QDate>

#include <functional>
#include <memory>
#include <tuple>

namespace lancamento_test {

// What the posting reads of the header, the list and the item dialog.
struct Tela : billing::TelaLancamento {
    bool terceiros = false;
    // 10 is the entry category that the constructor of Cenario inserts; another value needs its
    // own row.
    QVariant categoria = 10;
    QDate emissao = QDate(2026, 12, 18), entrada = QDate(2026, 12, 18);
    QString codSefaz = QStringLiteral("15"), descSefaz;
    // The ranch and the order stay null until the constructor of Cenario has looked up or created
    // them.
    QVariant propriedade, ordem, empresa = 1;
    // The company and the ranch are in different states by default; set both alike for a purchase
    // within the state.
    QString ufEmpresa = QStringLiteral("GO"), ufPropriedade = QStringLiteral("MT");
    QVariant tipoFrete = QStringLiteral("C"), codigoIndice = 1;
    QDate abate = QDate(2026, 12, 10), embarque = QDate(2026, 12, 8);
    int transferencia = 0;
    // The answers of the two validations; setting one to false lets a test see how the posting
    // reacts to a refusal.
    bool categoriaValida = true, sefazValido = true;
    // Counts the calls of AtivaQueryAcerto, so a test can tell whether the list was reopened.
    int ativaQueryAcerto = 0;
    std::function<void()> reabre;  // the header's reopening of its settlement list

    bool Terceiros() override { return terceiros; }
    QVariant CategoriaEntrada() override { return categoria; }
    QDate DataEmissao() override { return emissao; }
    QDate DataEntrada() override { return entrada; }
    QString CodFormaPgtoSefaz() override { return codSefaz; }
    QString DescMeioPagamento() override { return descSefaz; }
    QVariant PropriedadeRural() override { return propriedade; }
    bool ValidaCategoriaEntrada() override { return categoriaValida; }
    bool ValidaCodFormaPgtoSefaz(const QString&, const QString&) override { return sefazValido; }
    void AtivaQueryAcerto() override {
        ++ativaQueryAcerto;
        // Calling an empty std::function throws, so a Tela used without Cenario skips the
        // reopening.
        if (reabre) reabre();
    }
    void HabilitaBonus() override {}
    QVariant OrdemCompra() override { return ordem; }
    QVariant Empresa() override { return empresa; }
    QString UfEmpresa() override { return ufEmpresa; }
    QVariant TipoFrete() override { return tipoFrete; }
    QVariant CodigoIndice() override { return codigoIndice; }
    QVariant DataAbate() override { return abate; }
    QVariant DataEmbarque() override { return embarque; }
    int CompraTransferencia() override { return transferencia; }
    void PostaOcorrencias() override {}
    QString UfPropriedade() override { return ufPropriedade; }
    // Two different rates, so the result shows which flag the engine passed: 12 for outside the
    // state, 7 for inside.
    QVariant AliquotaIcms(bool foraDoEstado) override { return foraDoEstado ? 12 : 7; }
    void AtualizaItens(double, double, const QVariant&) override {}
    QVariant FormaPagamentoAtual() override { return {}; }
    void ReabreFormasPagamento(const QVariant&) override {}
};

// The supplier and the entity are joined with LEFT JOIN, so a settlement still appears when its
// order has no supplier. Their two codes belong to other tables and are therefore absent from the
// insert and update statements in Cenario.
inline const char* kAcertoSql =
    "SELECT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, A.DATA, A.USUARIO, A.ID_PROPRIEDADE_RURAL, A.SEQUENCIAL_NOTA_ENTRADA, "
    "A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ICMS_ORIGEM_FRETE, A.ALIQUOTA_FUNRURAL, A.VALOR_FUNRURAL, A.VALOR_ADIANTAMENTO, "
    "A.VALOR_LIQUIDO, A.VALOR_DESPESAS, A.SITUACAO_ACERTO, A.ACERTO_PESSOA_JURIDICA, A.SEQUENCIAL_NOTA_COMPLEMENTO, "
    "A.VALOR_BONUS_FIDELIDADE, A.VALOR_BONUS_QUALIDADE, F.CODIGO_FORNECEDOR, E.CODIGO_ENTIDADE "
    "FROM KARVO_PEC.ACERTO A JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
    "LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
    "LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE "
    "WHERE A.ID_ORDEM_COMPRA_GADO = :ORDEM ORDER BY A.ID_ACERTO";

// The order, its rows and the settlement query on one session. The order's
// rancher is the natural person 1005 (supplier 501), its ranch in MT.
class Cenario {
public:
    // The parts build on each other: base rows, then the order, then the query with its update
    // object, then the engine and the event, and Open last. The functions stored here capture
    // this, so a Cenario must stay at the address where it was built and not be moved.
    Cenario(hostdb::Session& session, TDatabase* db) : s(session) {
        s.execute(
            "UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = 'METODO_F', DEDUZ_ADIANTAMENTO_NOTA_GADO = 0, "
            "EMPENHO_A_VISTA = '701', EMPENHO_A_PRAZO = '702'");
        s.execute(
            "UPDATE KARVO_PEC.PARAMETROS SET SERIE = '1', DESTACA_FUNRURAL_NOTA = 1, "
            "UNIDADE_MEDIDA_NOTA_ENTRADA = 'KG', FORMA_CALCULO_VENCIMENTO = 'F' WHERE CODIGO_EMPRESA = 1");
        s.execute(
            "INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
            "VISIBILIDADE, IMPRIME_NOTA_DEVOLUCAO, CONTABILIZAR) VALUES (10, 'Compra de gado', 'F', 1, 0)");
        // INSERT with SELECT adds nothing and reports no error if entity 1005 does not exist, so
        // the demo's entities have to be loaded first.
        s.execute(
            "INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) "
            "SELECT 501, ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1005");
        // The codes 1, 30 and 60 are the ones formaPagamento can refer to. The days until payment
        // are 0, 30 and 60, with type VI for the immediate form and PR for the two later ones.
        for (const auto& [codigo, descricao, dias, forma] :
             {std::tuple{1, "À vista", 0, "VI"}, {30, "30 dias", 30, "PR"}, {60, "60 dias", 60, "PR"}})
            s.execute(
                "INSERT INTO KARVO_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO) "
                "VALUES (:c, :d, :n, :f)",
                {{"c", codigo}, {"d", QString::fromUtf8(descricao)}, {"n", dias}, {"f", forma}});
        // MIN guarantees a single row even if several ranches share the name, and gives null if
        // there is none.
        tela.propriedade = s.scalar(
            "SELECT MIN(ID_PROPRIEDADE_RURAL) FROM KARVO_PEC.PROPRIEDADE_RURAL "
            "WHERE DESCRICAO = 'Fazenda Água Limpa'");
        // The number is drawn before the insert because the lots, the payment forms and the
        // query's parameter all need it later.
        tela.ordem = s.scalar("SELECT KARVO_PEC.SQ_ORDEM_COMPRA_GADO.NEXTVAL FROM DUAL");
        // The slaughter date is written as a literal and has to agree with tela.abate and with the
        // date that lote gives its lots.
        s.execute(
            "INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO, "
            "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, PESO_MORTO, FUNRURAL_LIVRE, DATA_ABATE) "
            "SELECT :o, 1, 'RE', ID_ENTIDADE, :p, 1, 0, DATE '2026-12-10' FROM KARVO_VEN.ENTIDADE "
            "WHERE CODIGO_ENTIDADE = 1005",
            {{"o", tela.ordem}, {"p", tela.propriedade}});
        Q_Acerto = std::make_unique<TQuery>();
        Q_Acerto->setDatabaseName(db->DatabaseName());
        Q_Acerto->SQL().setText(QString::fromLatin1(kAcertoSql));
        Upd_Acerto = std::make_unique<TUpdateSQL>();
        Upd_Acerto->InsertSQL().setText(
            "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA, USUARIO, ID_PROPRIEDADE_RURAL, "
            "SEQUENCIAL_NOTA_ENTRADA, VALOR_BRUTO, ICMS_ORIGEM, ICMS_ORIGEM_FRETE, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, "
            "VALOR_ADIANTAMENTO, VALOR_LIQUIDO, VALOR_DESPESAS, SITUACAO_ACERTO, ACERTO_PESSOA_JURIDICA, "
            "VALOR_BONUS_FIDELIDADE, VALOR_BONUS_QUALIDADE) VALUES (:ID_ACERTO, :ID_ORDEM_COMPRA_GADO, :DATA, "
            ":USUARIO, :ID_PROPRIEDADE_RURAL, :SEQUENCIAL_NOTA_ENTRADA, :VALOR_BRUTO, :ICMS_ORIGEM, :ICMS_ORIGEM_FRETE, "
            ":ALIQUOTA_FUNRURAL, :VALOR_FUNRURAL, :VALOR_ADIANTAMENTO, :VALOR_LIQUIDO, :VALOR_DESPESAS, "
            ":SITUACAO_ACERTO, :ACERTO_PESSOA_JURIDICA, :VALOR_BONUS_FIDELIDADE, :VALOR_BONUS_QUALIDADE)");
        // Only the columns listed here are saved when an existing settlement is edited; the state,
        // the user and the entry note number are not among them. OLD_ID_ACERTO is the key as it
        // was before the edit.
        Upd_Acerto->ModifySQL().setText(
            "UPDATE KARVO_PEC.ACERTO SET DATA = :DATA, ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL, "
            "VALOR_BRUTO = :VALOR_BRUTO, ICMS_ORIGEM = :ICMS_ORIGEM, ICMS_ORIGEM_FRETE = :ICMS_ORIGEM_FRETE, "
            "ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL, VALOR_FUNRURAL = :VALOR_FUNRURAL, "
            "VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, VALOR_LIQUIDO = :VALOR_LIQUIDO, VALOR_DESPESAS = :VALOR_DESPESAS, "
            "VALOR_BONUS_FIDELIDADE = :VALOR_BONUS_FIDELIDADE, VALOR_BONUS_QUALIDADE = :VALOR_BONUS_QUALIDADE "
            "WHERE ID_ACERTO = :OLD_ID_ACERTO");
        // With cached updates Post changes only the row in memory, and the database sees it when
        // ApplyUpdates runs the statements above.
        Q_Acerto->setCachedUpdates(true);
        Q_Acerto->setUpdateObject(Upd_Acerto.get());
        Q_Acerto->ParamByName("ORDEM")->setValue(tela.ordem);
        engine = std::make_unique<billing::LancamentoAcerto>(db, campos, tela);
        Q_Acerto->AfterPost = [this](TDataSet*) { engine->Q_AcertoAfterPost(Q_Acerto.get()); };
        Q_Acerto->Open();
        tela.reabre = [this] {
            // Read before Close, since a closed query has no current row. After reopening, Locate
            // returns to the same settlement, so the engine goes on with the row it was working
            // on.
            const QVariant atual = Q_Acerto->FieldByName("ID_ACERTO")->Value();
            Q_Acerto->Close();
            Q_Acerto->Open();
            Q_Acerto->Locate("ID_ACERTO", atual);
        };
        // The parameter hides the member of the same name, hence this->.
        this->db = db;
    }

    // A lot of the order with its price rows: {species, heads, net kg, price}.
    struct Preco {
        int especie;
        double cabecas, pesoLiquido, valorUnitario;
        QString tipoPeso = QStringLiteral("M");
    };
    // Returns the new lot's ID for use with liga. The ID also serves as the lot number, which
    // keeps the numbers distinct within the order. The lot's own quantity is always 10, whatever
    // heads the price rows carry.
    double lote(std::initializer_list<Preco> precos, int integral = 1) {
        const QVariant id = s.scalar("SELECT KARVO_PEC.SQ_LOTE_ABATE.NEXTVAL FROM DUAL");
        s.execute(
            "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, "
            "QUANTIDADE, SITUACAO_LOTE, DATA_LIBERACAO_FAT, INTEGRAL) "
            "VALUES (:l, :o, :l, DATE '2026-12-10', 10, 'A', DATE '2026-12-11', :i)",
            {{"l", id}, {"o", tela.ordem}, {"i", integral}});
        // One value fills both head counts and one fills both weights, so nothing is deducted
        // between the lot and its settlement.
        for (const Preco& p : precos)
            s.execute(
                "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, "
                "TIPO_PESO, QUANTIDADE, QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO) VALUES "
                "(KARVO_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :l, :e, :t, :q, :q, :pl, :pl, :vu)",
                {{"l", id},
                 {"e", p.especie},
                 {"t", p.tipoPeso},
                 {"q", p.cabecas},
                 {"pl", p.pesoLiquido},
                 {"vu", p.valorUnitario}});
        return id.toDouble();
    }
    // Takes the IDs returned by novo and lote; a settlement with several lots needs one call for
    // each.
    void liga(double idAcerto, double idLote) {
        s.execute(
            "INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) "
            "VALUES (KARVO_PEC.SQ_ACERTO_LOTE.NEXTVAL, :a, :l)",
            {{"a", idAcerto}, {"l", idLote}});
    }
    void formaPagamento(int codigo, double porcentagem) {
        s.execute(
            "INSERT INTO KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, "
            "ID_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, SEQUENCIAL_ESPECIE_TITULO) VALUES "
            "(KARVO_PEC.SQ_FORMA_PAGAMENTO_ORDEM_COMPRA.NEXTVAL, :o, :c, :p, 3)",
            {{"o", tela.ordem}, {"c", codigo}, {"p", porcentagem}});
    }

    // A new settlement row in the query, as the item dialog fills it.
    struct Valores {
        // The defaults fit together: 1.5 % of 46,200 is 693, and 46,200 - 693 = 45,507 with no
        // expenses and no advance. Nothing is recalculated, so a test that changes one amount has
        // to adjust the others itself.
        double bruto = 46200, liquido = 45507, funrural = 693, despesas = 0, adiantamento = 0, aliquota = 1.5;
    };
    double novo(const Valores& v) {
        const double id = s.scalar("SELECT KARVO_PEC.SQ_ACERTO.NEXTVAL FROM DUAL").toDouble();
        // The row stays in insert state until grava posts it. The supplier and entity codes are
        // set by hand, because the joins fill them only when the query is read again; 501 and 1005
        // are the pair written by the constructor.
        Q_Acerto->Insert();
        set("ID_ACERTO", id);
        set("ID_ORDEM_COMPRA_GADO", tela.ordem);
        set("DATA", tela.emissao);
        set("USUARIO", "KARVO");
        set("ID_PROPRIEDADE_RURAL", tela.propriedade);
        set("SITUACAO_ACERTO", "C");
        set("ACERTO_PESSOA_JURIDICA", 0);
        set("CODIGO_FORNECEDOR", 501);
        set("CODIGO_ENTIDADE", 1005);
        valores(v);
        // This is the engine's own state, separate from the SITUACAO_ACERTO column, which has just
        // been set to "C".
        campos.situacao_acerto = QStringLiteral("N");
        campos.nota_entrada = 0;
        return id;
    }
    // The query has to be in insert or edit state. To change a saved settlement, call Edit first,
    // then this, then grava.
    void valores(const Valores& v) {
        set("VALOR_BRUTO", v.bruto);
        set("VALOR_LIQUIDO", v.liquido);
        set("VALOR_FUNRURAL", v.funrural);
        set("VALOR_DESPESAS", v.despesas);
        set("VALOR_ADIANTAMENTO", v.adiantamento);
        set("ALIQUOTA_FUNRURAL", v.aliquota);
        set("ICMS_ORIGEM", 0);
        set("ICMS_ORIGEM_FRETE", 0);
    }
    void set(const char* campo, const QVariant& v) { Q_Acerto->FieldByName(QString::fromLatin1(campo))->setValue(v); }

    // The save of the record editors.
    void grava() {
        // A transaction that is already open is used as it is, and is committed or rolled back
        // here all the same.
        if (!db->InTransaction()) db->StartTransaction();
        try {
            // Post fires AfterPost and with it the engine, so what the engine writes shares the
            // transaction with the settlement row and is undone with it on a failure.
            Q_Acerto->Post();
            Q_Acerto->ApplyUpdates();
            if (db->InTransaction()) db->Commit();
        } catch (...) {
            if (db->InTransaction()) db->Rollback();
            // If Post went through and a later step failed, the query is back in browse state.
            // Edit reopens the row so that it can be corrected and saved again. If Post itself
            // failed, the row is still being edited and is left alone.
            if (Q_Acerto->State() == dsBrowse) Q_Acerto->Edit();
            throw;
        }
        // Clears the cached changes only after the database has committed; done earlier, a failed
        // save would lose them.
        Q_Acerto->CommitUpdates();
    }

    // Only a reference, as db is only a pointer: the session and the database belong to the caller
    // and must outlive this object.
    hostdb::Session& s;
    TDatabase* db = nullptr;
    Tela tela;
    billing::CamposAcerto campos;
    std::unique_ptr<TQuery> Q_Acerto;
    std::unique_ptr<TUpdateSQL> Upd_Acerto;
    // Declared last and therefore destroyed first, while the campos and tela it was built with
    // still exist.
    std::unique_ptr<billing::LancamentoAcerto> engine;
};

}  // namespace lancamento_test
