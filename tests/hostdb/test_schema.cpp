// The schema files: the statements of the framework run on a new database,
// the configuration columns, private work tables, the autonomous audit log
// and the demo plant.
#include "hostdb/clock.h"
#include "tests/hostdb/karvo_schema_fixture.h"

#include <QDateTime>

using hostdb::ColumnType;
using hostdb::Params;
using karvo_test::oraError;

namespace {

// Adds nothing to the fixture; it only gives the suite its name. The tests open the database in
// two ways: open() leaves tables such as CONFIG_KARVO and EMPRESA without rows, so a test inserts
// what it reads, while open(true) comes with the demo plant's rows.
class Schema : public karvo_test::KarvoSchemaTest {};

// One row of the table below. A statement without parameters still needs its empty braces, and the
// loop then binds nothing.
struct Case {
    // Not owned: the cases point at string literals, which live as long as the program. The loop
    // reads the bytes as UTF-8.
    const char* sql;
    // Keys are the placeholder names without their colon, so :mensagem is bound as "mensagem" and
    // the numbered :1 as "1".
    Params params;
};

// Statements as the framework writes them; each must prepare and run.
TEST_F(Schema, FrameworkStatementsRunOnNewDatabase) {
    // All cases run in this one session, so what one statement writes is there for those after it.
    auto s = open();
    // The only date-time value among the parameters; it is bound to CLAUSULA_IN.DATA, next to
    // cases that fill NUMERO from a string and CARACTER from text.
    const QDateTime now = hostdb::clock::now();
    // The order matters where rows depend on each other: notification 1 goes in before the
    // attachment that names it, because the foreign key refuses an attachment without its
    // notification. The attachment's bytes are given with their length, 10, that is 8 for
    // "%PDF-1.4" and 2 for the bytes 0 and 1; without the length the text would end at the zero
    // byte. Statements keep their odd spacing, line breaks and mixed case, since the translation
    // of exactly such text is under test.
    const Case cases[] = {
        {"select * from karvo.karvo_session where name like '*BDE*%' order by n_value", {}},
        {"delete karvo.karvo_session where name like '*BDE*%'", {}},
        {"SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) NO_UPDATE, "
         "NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL",
         {}},
        {"select karvo.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", "ORA-00001: x"}}},
        {"select karvo.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual", {{"mensagem", "x"}}},
        {"select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual", {}},
        {"SELECT ativa_log_auditoria FROM KARVO.CONFIG_KARVO", {}},
        {"select RAZAO_SOCIAL NOME from KARVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", {{"empresa", 1.0}}},
        {"SELECT RAMO_ATIVIDADE FROM KARVO_FIS.EMPRESA \n WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ",
         {{"CODIGO_EMPRESA", 1}}},
        {"SELECT LOGOTIPO FROM KARVO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA", {}},
        {"select UPPER(min(name)) NAME from KARVO.parameters", {}},
        {" select ativa \n   from karvo_ven.entidade \n  where id_entidade = :id_entidade ", {{"id_entidade", 1.0}}},
        {"SELECT \"Data\" FROM (SELECT SYSDATE \"Data\" FROM DUAL)", {}},
        {"DELETE KARVO.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", 7}}},
        {"INSERT INTO KARVO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
         {{"CHAVE", 7}, {"DADOS", "12"}}},
        {"INSERT INTO KARVO.CLAUSULA_IN ( CHAVE , DATA )VALUES ( :CHAVE , :DADOS )", {{"CHAVE", 7}, {"DADOS", now}}},
        {"INSERT INTO KARVO.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( :CHAVE , :DADOS )",
         {{"CHAVE", 7}, {"DADOS", "A"}}},
        {"insert into KARVO.LOG_KARVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
         "    values (USER, sysdate, :form, :action, :log ) ",
         {{"form", "F_Nota_Faturada"}, {"action", "insert"}, {"log", "Chave: 1"}}},
        {"BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;", {}},
        {"select i.*, substr(i.descricao_erro, 1, 250) descricao from karvo_fis.inconsistencia_contabilizacao i "
         "order by data, especie",
         {}},
        {"BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;END;", {}},
        {"DELETE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO", {}},
        {" SELECT 1 \n   FROM KARVO_MAT.INTEGRACAO_API I \n  WHERE UPPER(I.NOME) LIKE '%PROTHEUS%'  \n    AND I.URL IS NOT NULL ",
         {}},
        {"SELECT IR.STORED_PROCEDURE FROM KARVO_MAT.INTEGRACAO_RECURSO IR, KARVO_MAT.INTEGRACAO_API IA "
         "WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API AND upper(ir.nome_recurso) = upper(:NomeRecurso) "
         "AND upper(ia.nome) like '%' || upper(:nomeApi) || '%' AND ia.url is not null",
         {{"NomeRecurso", "ABATE"}, {"nomeApi", "PROTHEUS"}}},
        {" SELECT decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) operacao_st_dief "
         "FROM karvo_mat.natureza_operacao o WHERE o.tipo_natureza in ('E','S') AND o.codigo_natureza_operacao = :p_codigo_natureza",
         {{"p_valorImposto", 0}, {"p_codigo_natureza", 5101}}},
        {"SELECT c.uf, e.codigo_regiao_uf FROM Karvo_Fin.Cliente c, karvo_mat.estado e WHERE e.uf = c.uf AND c.codigo_cliente = :c",
         {{"c", 1}}},
        {"SELECT 1 FROM karvo_fis.situacao_tributaria st WHERE st.codigo_situacao_tributaria = :c "
         "AND nvl(st.tributacao_monofasica,0) = 1",
         {{"c", "002"}}},
        {"SELECT cf.unidade_tributavel FROM karvo_ven.produto p, karvo_fis.classificacao_fiscal cf "
         "WHERE cf.id_classificacao_fiscal = p.id_classificacao_fiscal AND p.sequencial_produto = :s",
         {{"s", 1}}},
        {"SELECT p.sequencial_produto FROM karvo_ven.produto p WHERE p.codigo_produto = :c", {{"c", "10"}}},
        {"SELECT ignorar_consulta_sefaz FROM karvo_ven.entidade WHERE id_entidade = :e", {{"e", 1}}},
        {"SELECT CONSULTAR_SEFAZ_CADASTRO, CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_ROMANEIO, CONSULTAR_SEFAZ_EXPEDICAO, "
         "CONSULTAR_SEFAZ_FAT_SAIDA, CONSULTAR_SEFAZ_OC_ORIGINACAO, CONSULTAR_SEFAZ_FAT_ORIGINACAO "
         "FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.Get_Empresa",
         {}},
        {"Select nvl(cte_permitir_faturar,1) cte_permitir_faturar\n  from karvo_rh.funcionario\n where username = TRIM(User) ",
         {}},
        {" Select Ativa \n   from karvo_ven.categoria_pedido \n  where sequencial_categoria_pedido = :sequencial_categoria_pedido",
         {{"sequencial_categoria_pedido", 3}}},
        {"select versao_patch, nvl(hb.homologado,0) homologado, chave_boleto from karvo_fin.homologacao_boleto hb "
         "where hb.id_especie_cobranca = :especie and hb.sequencial_conta_corrente = :conta",
         {{"especie", 1}, {"conta", 1}}},
        {"select tr.id_especie_cobranca, cc.numero_conta || '-' || cc.digito conta, "
         "nvl(tr.seq_conta_correspondente, nvl(tr.sequencial_conta_corrente, bc.sequencial_conta_corrente)) seq "
         "from karvo_fin.titulo_receber tr, karvo_fin.banco bc, karvo_fin.conta_corrente cc "
         "where bc.codigo_banco = tr.codigo_banco and cc.sequencial_conta_corrente = bc.sequencial_conta_corrente "
         "and tr.sequencial_titulo_receber = :t",
         {{"t", 1}}},
        {"select nf.situacao, nf.forma_emissao from karvo_fin.relacionamento_titulo_receber r, karvo_mat.nota_saida ns, "
         "karvo_nfe.nota_fiscal nf where ns.sequencial_nota_saida = r.sequencial_nota_saida "
         "and nf.sequencial_nota_saida = ns.sequencial_nota_saida and r.sequencial_titulo_receber = :t",
         {{"t", 1}}},
        {"select REMETENTE_DEFAULT from KARVO.PROCESSO_NOTIFICACAO where ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO "
         "union all select ee.email from KARVO_VEN.ENTIDADE_EMAIL ee, KARVO_RH.FUNCIONARIO f "
         "where ee.id_entidade = f.id_entidade and trim(f.USERNAME) = trim(:USUARIO)",
         {{"ID_PROCESSO", 1}, {"USUARIO", "KARVO"}}},
        {"select e.codigo_entidade, e.nome, m.email, nvl(m.tipo_mail, 'PE') tipo_mail "
         "from karvo_ven.entidade e, karvo_ven.entidade_email m where m.id_entidade (+) = e.id_entidade "
         "and e.id_entidade = :id",
         {{"id", 1}}},
        {"select assunto, mensagem from KARVO.AUTO_TEXTO where id_processo_notificacao = :p", {{"p", 1}}},
        {"SELECT KARVO.SQ_NOTIFICACAO.NEXTVAL SEQUENCIAL FROM DUAL", {}},
        {"insert into KARVO.NOTIFICACAO (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo, "
         "remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa) values (:id, 1, sysdate, "
         "trim(user), 'E', 'a@b.example', 'c@d.example', 'Assunto', 'Mensagem', 0, 'KARVO_VEN.ENTIDADE', 5, 1)",
         {{"id", 1}}},
        {"insert into KARVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) "
         "values (KARVO.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)",
         {{"ID_NOTIFICACAO", 1}, {"ANEXO", QByteArray("%PDF-1.4\x00\x01", 10)}, {"NOME_ARQUIVO", "boleto.pdf"}}},
        {"insert into KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
         "select KARVO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, ID_ENTIDADE, 'x@y.example', 'FI' from KARVO_VEN.ENTIDADE",
         {}},
        {"select codigo_empresa, razao_social, uf from KARVO_FIS.EMPRESA where KARVO.PERMISSAO_EMPRESA(codigo_empresa) = 1",
         {}},
        {"select codigo_empresa from KARVO_FIS.EMPRESA where codigo_empresa in "
         "(select codigo_empresa from KARVO.EMPRESAS_PERMITIDAS)",
         {}},
        {"select 1 from karvo.dual", {}},
    };
    for (const Case& c : cases) {
        // Puts the statement's text into each failure reported in this pass; the error's message
        // alone need not tell which case failed.
        SCOPED_TRACE(c.sql);
        // The try sits inside the loop so that a statement that fails does not hide the ones after
        // it: one run reports every case that throws hostdb::Error.
        try {
            auto st = s->prepare(QString::fromUtf8(c.sql));
            // Binding comes between prepare and execute; a name that the statement does not have
            // would show up here as a failure of the case if bind throws hostdb::Error.
            for (const auto& [name, value] : c.params) st->bind(name, value);
            st->execute();
            // Some errors arise only when a row is computed, not in execute, so a query is also
            // asked for its first row. The result of next() is ignored: many of these tables are
            // empty, and finding no row is fine here.
            if (st->isQuery()) st->next();
        } catch (const hostdb::Error& e) {
            // Records the failure without leaving the test, so the loop goes on with the next
            // case.
            ADD_FAILURE() << e.what();
        }
    }
}

// Every column that a screen reads through the configuration look-up exists;
// a column that does not exist fails with the database's error.
TEST_F(Schema, ConfigurationHasEveryColumnTheScreensRead) {
    auto s = open();
    // A query that finds no row gives a null value, not an error. The check is on isNull() because
    // a null would also turn into 0 through toInt() and look like a flag that is switched off.
    EXPECT_TRUE(s->scalar("SELECT ativa_log_auditoria FROM KARVO.CONFIG_KARVO").isNull());  // no row yet
    // Names stand in mixed case, as unquoted identifiers whose case does not count. The list is
    // kept by hand: a column that a screen starts to read is covered only once it is added here.
    const char* columns[] = {
        "ativa_log_auditoria",
        "APROVACAO_PAGAMENTO",
        "CALCULO_FATURAMENTO",
        "CALCULO_MORA",
        "CALCULO_MULTA",
        "codigo_cooperativa",
        "codigo_funcao_motorista",
        "CODIGO_PAIS_EMPRESA",
        "condicao_pagamento_vista",
        "conta_corrente_titulo_receber",
        "conta_moeda_internacional",
        "controla_formulario",
        "controla_lucro_perda",
        "controla_numeracao_pedido",
        "Data_Sistema_Custo_NE",
        "DEDUZ_ADIANTAMENTO_NOTA_GADO",
        "Documento_Nota_Entrada",
        "emitente_default",
        "EMPENHO_A_PRAZO",
        "EMPENHO_A_VISTA",
        "EXPORTACAO_FRETE",
        "faturamento_manual",
        "FILTRA_AGENTE_TITULO_RECEBER",
        "forma_faturamento",
        "gera_doc_sequencial_bancario",
        "gera_faturamento_ordem_compra",
        "gerar_titulo_frete_ctrc",
        "GRUPO_EMPENHO",
        "imprime_certificado_inspecao",
        "imprime_ctrc",
        "imprime_duplicata",
        "imprime_guia_transito",
        "imprime_nota_saida",
        "imprime_nota_servico_gado",
        "IMPRIME_RECIBO_PAGAR",
        "integracao_INAC",
        "layout_pesagem_carcaca",
        "LAYOUT_ROMANEIO_ORDEM_COMPRA",
        "LIMITE_ITENS_PEDIDO",
        "MASCARA_CNPJ",
        "MASCARA_CPF",
        "METODO_PIS_COFINS",
        "MOEDA_ESTRANGEIRA1",
        "MOEDA_ESTRANGEIRA2",
        "MOEDA_NACIONAL",
        "plano_contas_unificado",
        "Recibo_Titulo_Pagar",
        "RECUPERA_IPI",
        "tabela_pauta",
        "utiliza_academico",
        "UTILIZA_EMITENTE_TITULO",
        "utiliza_empresa_local",
        "utiliza_exportacao",
        "utiliza_leitor_cheque",
        "Utiliza_Objeto_Custo_Entrada",
        "UTILIZA_ORDEM_RECEBIMENTO",
        "UTILIZA_RASTREABILIDADE",
        "utiliza_replicacao_dados",
        "UTILIZA_TABELA_PRECO",
        "validar_cnpj_cpf",
        "VALOR_LIQUIDO_TOTAL_NOTA",
        "valor_unitario_tabela_preco",
        "VISUALIZA_NUMERO_COMPLEMENTO",
    };
    // The checks after the loop rest on this row: its 0 is the flag read back there, and its key 1
    // is the one the duplicate insert runs into.
    s->execute("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO, ATIVA_LOG_AUDITORIA) VALUES (1, 0)");
    for (const char* c : columns) {
        SCOPED_TRACE(c);
        try {
            // A placeholder can stand for a value but not for a column name, so the name is put
            // into the text itself. The value read is dropped, as most columns were not set by the
            // insert; what counts is that the statement does not throw.
            s->scalar(QStringLiteral("SELECT %1 FROM KARVO.CONFIG_KARVO").arg(QLatin1String(c)));
        } catch (const hostdb::Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_EQ(s->scalar("SELECT ativa_log_auditoria FROM KARVO.CONFIG_KARVO").toInt(), 0);
    // 904 is Oracle's "invalid identifier". This is the counterpart of the loop: it shows that an
    // unknown column does raise an error, without which the loop would pass whatever the names
    // were.
    EXPECT_EQ(oraError([&] { s->scalar("SELECT COLUNA_QUE_NAO_EXISTE FROM KARVO.CONFIG_KARVO"); }).code(), 904);
    // One row only.
    EXPECT_EQ(oraError([&] { s->execute("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO) VALUES (1)"); }).code(), 1);
    // Key 2 is free, so the primary key cannot be what refuses this row; the table itself has to
    // hold to a single one. Any error will do, which leaves the schema free in how it enforces
    // this.
    EXPECT_NE(oraError([&] { s->execute("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO) VALUES (2)"); }).code(), 0);
}

// EMPRESA has no rows in a new database, so this join without conditions yields none either. The
// types must therefore come from the declared columns and be known after execute, before any row
// is read.
TEST_F(Schema, ColumnsCarryTheirOracleTypes) {
    auto s = open();
    auto st = s->prepare(
        "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.LOGOTIPO, L.DATA, N.MENSAGEM, C.NUMERO "
        "FROM KARVO_FIS.EMPRESA E, KARVO.LOG_KARVO L, KARVO.NOTIFICACAO N, KARVO.CLAUSULA_IN C");
    st->execute();
    // In the order of the select list, from CODIGO_EMPRESA as Integer to NUMERO as Float; a column
    // added to the query needs its type at the same place here.
    const ColumnType expected[] = {ColumnType::Integer, ColumnType::Text, ColumnType::Blob,
                                   ColumnType::Date,    ColumnType::Text, ColumnType::Float};
    // ASSERT and not EXPECT, because the loop below runs to columnCount() and would read past the
    // end of the array if the query had more columns than the six types.
    ASSERT_EQ(st->columnCount(), int(std::size(expected)));
    for (int i = 0; i < st->columnCount(); ++i) EXPECT_EQ(st->column(i).type, expected[i]) << i;
    // Column 1, counting from 0, is RAZAO_SOCIAL. Its declaration comes back in Oracle's spelling,
    // and the size is the length within it: VARCHAR2(100) gives 100.
    EXPECT_EQ(st->column(1).declType, "VARCHAR2(100)");
    EXPECT_EQ(st->column(1).size, 100);
}

// Session rows and selection lists belong to the connection that wrote them.
TEST_F(Schema, WorkTablesArePrivateToTheConnection) {
    auto a = open();
    // A sibling works on the same database as a, so the zero counts below come from the tables
    // being private and not from b looking at another database.
    auto b = a->openSibling();
    a->execute("INSERT INTO KARVO.KARVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)");
    a->execute("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (8, 10)");
    EXPECT_EQ(a->scalar("SELECT C_VALUE FROM KARVO.KARVO_SESSION WHERE NAME LIKE '*BDE*%'").toString(), "3");
    EXPECT_EQ(b->scalar("SELECT COUNT(*) FROM KARVO.KARVO_SESSION").toInt(), 0);
    EXPECT_EQ(b->scalar("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN").toInt(), 0);
    // The same key 8 on purpose: two connections may pick the same key for their lists. With a
    // shared table the sum read by a would be 10 + 20 = 30; it has to stay 10.
    b->execute("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (8, 20)");
    EXPECT_EQ(a->scalar("SELECT SUM(NUMERO) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 8").toInt(), 10);
}

// The audit row is written while another session holds a write transaction
// on the main tables, and stays when that transaction rolls back.
TEST_F(Schema, AuditLogDoesNotWaitForOpenTransaction) {
    auto main = open();
    auto own = main->openSibling();
    main->begin();
    // This insert is what makes main a writer; a transaction that has only read does not keep
    // others from writing. The company is left uncommitted until the rollback below.
    main->execute("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9, 'Pendente')");
    // Runs while main is still writing. There is no try around it: if the log shared the main
    // tables' lock, the statement would end in an error and fail the test.
    own->execute(
        "insert into KARVO.LOG_KARVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
        "values (USER, sysdate, :form, :action, :log)",
        {{"form", "F_Teste"}, {"action", "insert"}, {"log", "Chave: 9"}});
    main->rollback();
    // Read through main, not through the session that wrote the row, so it also shows that the log
    // is common to all connections, unlike the work tables.
    EXPECT_EQ(main->scalar("SELECT COUNT(*) FROM KARVO.LOG_KARVO WHERE FORM = 'F_Teste'").toInt(), 1);
    // Proves that the rollback did take back main's own insert; otherwise the surviving audit row
    // would say nothing about being independent of it.
    EXPECT_EQ(main->scalar("SELECT COUNT(*) FROM KARVO_FIS.EMPRESA").toInt(), 0);
}

TEST_F(Schema, ForeignKeysKeepNotificationsWhole) {
    auto s = open();
    // Notification 99 does not exist, so the attachment has no parent row and the insert itself
    // has to fail.
    const auto e = oraError([&] {
        s->execute("INSERT INTO KARVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO) VALUES (1, 99)");
    });
    // 2291 is Oracle's "parent key not found".
    EXPECT_EQ(e.code(), 2291);
    // SQLite's own message for a broken foreign key does not name the constraint, so the name has
    // to be added by the layer above it. Renaming the constraint in the schema means changing it
    // here too.
    EXPECT_TRUE(e.text().contains("FK_NOTIFICACAO_ANEXO_NOTIF")) << e.text().toStdString();
}

TEST_F(Schema, DemoPlant) {
    auto s = open(true);
    EXPECT_EQ(s->scalar("select UPPER(min(name)) NAME from KARVO.parameters").toString(), "DEMONSTRACAO");
    // Exactly one row, where a database opened without the demo has none.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO.CONFIG_KARVO").toInt(), 1);
    EXPECT_EQ(s->scalar("SELECT ativa_log_auditoria FROM KARVO.CONFIG_KARVO").toInt(), 0);

    // ORDER BY 1 sorts by the first selected column, the code. The comparison below depends on it,
    // since two lists are equal only with the same items in the same order.
    auto companies = s->prepare("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA ORDER BY 1");
    companies->execute();
    QList<int> codigos;
    while (companies->next()) {
        codigos << companies->value(0).toInt();
        EXPECT_FALSE(companies->value(1).toString().isEmpty());
    }
    // The parentheses around the list are needed: the macro would otherwise take the commas inside
    // the braces as separators between its own arguments.
    EXPECT_EQ(codigos, (QList<int>{1, 2, 3, 1741, 1841, 1842, 1860, 1960, 2001, 2020, 2060, 2061, 2080}));  // 1741 farm inputs; 1841, 1842, 2001 trip monitoring; 1860 the logistics branch; 1960 the services branch in Quarvel; 2020 Ravex; 2060, 2061 the route planner; 2080 risk management
    // As many rows as there are codes in the list above, so a company added to the demo needs its
    // parameters row and a change in both checks.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO_VEN.PARAMETROS").toInt(), 13);

    // Counts relationships, not entities: an active entity linked twice to the same type counts
    // twice. The parameter is the type's code, which the join on T translates to the internal key
    // that the relationships hold.
    const char* byType =
        "SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R, "
        "KARVO_VEN.TIPO_ENTIDADE T WHERE R.ID_ENTIDADE = E.ID_ENTIDADE "
        "AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = :tipo "
        "AND E.ATIVA = 1";
    // A lower bound, so the demo may gain more of them without a change here.
    EXPECT_GE(s->scalar(byType, {{"tipo", 5}}).toInt(), 2);  // ranchers
    EXPECT_GE(s->scalar(byType, {{"tipo", 6}}).toInt(), 2);  // buyer agents
    // Types 3 and 5 have to stay level: a new active entity of type 5 in the demo calls for one
    // more relationship of type 3.
    EXPECT_EQ(s->scalar(byType, {{"tipo", 3}}).toInt(), s->scalar(byType, {{"tipo", 5}}).toInt());

    // Dates follow the day the database was made.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE WHERE DATA_CADASTRO IS NULL "
                        "OR DATA_CADASTRO > SYSDATE OR DATA_CADASTRO < SYSDATE - 2000")
                  .toInt(),
              0);
    // New rows take keys after the demo's.
    const qlonglong next = s->scalar("SELECT KARVO_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL").toLongLong();
    // Strictly greater, since a sequence that gave the highest existing key would make the first
    // new entity collide with a demo row: with a maximum of 500, the next value must be 501 or
    // more.
    EXPECT_GT(next, s->scalar("SELECT MAX(ID_ENTIDADE) FROM KARVO_VEN.ENTIDADE").toLongLong());
}

}  // namespace

namespace {

// What a clerk runs into on the demo: each of these screens finds its rows.
TEST_F(Schema, DemoRowsTheReceivablesAndManualNoteScreensNeed) {
    auto s = open(true);
    // For counts only: toInt() turns a null into 0, which would pass for "none found". The checks
    // below either count the rows that break a rule, and expect 0, or count the rows a screen
    // needs, and expect their exact number.
    auto n = [&](const char* sql) { return s->scalar(QString::fromUtf8(sql)).toInt(); };
    // An item on a note of any manual-note category finds the ICMS group items of by-products' sales.
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_VEN.CATEGORIA_PEDIDO C WHERE C.PERMITE_NOTA_AVULSA = 1 AND "
                "(SELECT COUNT(*) FROM KARVO_VEN.ITEM_GRUPO_ICMS I WHERE I.SEQUENCIAL_CATEGORIA_PEDIDO = "
                "C.SEQUENCIAL_CATEGORIA_PEDIDO) < (SELECT COUNT(*) FROM KARVO_VEN.ITEM_GRUPO_ICMS I WHERE "
                "I.SEQUENCIAL_CATEGORIA_PEDIDO = 7601)"),
              0);
    // Also gives the check before it its weight: without a single manual-note category that one
    // would find no offenders and pass.
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_VEN.CATEGORIA_PEDIDO WHERE PERMITE_NOTA_AVULSA = 1"), 14);
    // The product reaches its stock through the material code. Exactly one stock row may have a
    // quantity above 0; a second one, for the same material, would make the count 2.
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_MAT.ESTOQUE E, KARVO_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = '11201' "
                "AND E.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND E.QUANTIDADE > 0"),
              1);
    // The join drops the note if its port is null or does not exist, so 1 means that both the note
    // and its port are there.
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA N, KARVO_VEN.PORTO P WHERE N.SEQUENCIAL_NOTA_SAIDA = 14402 "
                "AND P.SEQUENCIAL_PORTO = N.SEQUENCIAL_PORTO"),
              1);
    // Covers two cases at once: a customer that is missing gives a null value, whose text is empty
    // just like that of a customer without a name.
    EXPECT_FALSE(s->scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 7601").toString().isEmpty());
    // The slip demos' titles pass the title list's joins.
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER T "
                "JOIN KARVO_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "
                "JOIN KARVO_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = T.CODIGO_EMPENHO "
                "JOIN KARVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
                "JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE "
                "WHERE T.SEQUENCIAL_TITULO_RECEBER BETWEEN 1040001 AND 1040005 "
                "   OR T.SEQUENCIAL_TITULO_RECEBER BETWEEN 1720001 AND 1720010"),
              11);
    // Their payers have a CPF/CNPJ; the banks that number their slips, a beneficiary code.
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.CLIENTE C "
                "WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE AND C.CGC IS NULL AND (T.SEQUENCIAL_TITULO_RECEBER "
                "BETWEEN 1040001 AND 1040005 OR T.SEQUENCIAL_TITULO_RECEBER BETWEEN 12601 AND 12605)"),
              0);
    // Only banks that have a current account count; one without any may lack the code, as the
    // EXISTS leaves it out.
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_FIN.BANCO B WHERE B.TIPO_NUMERACAO_BOLETO = 'B' AND B.CODIGO_CEDENTE IS NULL "
                "AND EXISTS (SELECT 1 FROM KARVO_FIN.CONTA_CORRENTE A WHERE A.CODIGO_BANCO = B.CODIGO_BANCO)"),
              0);
    // The demo user may settle with every receipt type of a letter.
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_FIN.TIPO_BAIXA T WHERE T.CODIGO_TIPO_BAIXA IN ('B', 'C', 'CD', 'D', 'F', "
                "'N', 'V') AND NOT EXISTS (SELECT 1 FROM KARVO_FIN.TIPO_BAIXA_USUARIO U WHERE U.USUARIO = 'DEMO' "
                "AND U.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA)"),
              0);
}

}  // namespace
