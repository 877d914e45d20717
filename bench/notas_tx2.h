/*
 * Opens a demo database and multiplies one of its notes into a batch of any size. A caller first
 * gets a session from sessaoDemoNFe, keeping the directory alive as long as the session, and then
 * passes it to copiaNotasDemoTX2. That function finds a free id range, writes each note with its
 * items and instalments in one transaction, and returns the base from which the caller works out
 * the new ids.
 */
#pragma once
// Copies of the demo note 110001 (company 1, typed) for the NF-e batch
// benchmarks: each with its own number and key, `itens` items of its own and
// three instalments.

#include <hostdb/hostdb.h>

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

// One list is pasted into both the INSERT and the SELECT, so the two column orders cannot drift
// apart. The id, the outgoing-note number, the document number and the access key are left out
// because each copy sets its own. The macro is undefined at the end of the header and does not
// reach the files that include it.
#define KARVO_BENCH_COLUNAS_NOTA "SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, ESPECIE, SERIE, CODIGO_MODELO, DATA_EMISSAO, DATA_SAIDA_ENTRADA, VALOR_TOTAL, EMITENTE, TIPO_DOCUMENTO, ORIGEM, NATUREZA_OPERACAO, SENHA_CHAVE_ACESSO, FINALIDADE_EMISSAO, IND_PAG, MOD_FRETE, EMIT_NOME, EMIT_FANTASIA, EMIT_CNPJ, EMIT_IE, EMIT_ENDERECO, EMIT_NUMERO, EMIT_BAIRRO, EMIT_CIDADE, EMIT_UF, EMIT_CEP, EMIT_FONE, EMIT_CODIGO_MUNICIPIO, DEST_NOME, DEST_CNPJ, DEST_IE, DEST_ENDERECO, DEST_NUMERO, DEST_BAIRRO, DEST_CIDADE, DEST_UF, DEST_CEP, DEST_FONE, DEST_CODIGO_MUNICIPIO, DEST_IND_IE, DEST_EMAIL, EMAIL_COBRANCA, ID_ENTIDADE_DEST, BASE_ICMS, VALOR_ICMS, BASE_ICMS_ST, VALOR_ICMS_ST, VALOR_PRODUTOS, VALOR_FRETE, VALOR_SEGURO, VALOR_DESCONTO, VALOR_OUTRAS, VALOR_IPI, VALOR_PIS, VALOR_COFINS, VALOR_TRIBUTOS, TRANSP_NOME, TRANSP_CNPJ, TRANSP_IE, TRANSP_ENDERECO, TRANSP_CIDADE, TRANSP_UF, TRANSP_PLACA, TRANSP_UF_PLACA, VOLUMES_QUANTIDADE, VOLUMES_ESPECIE, VOLUMES_MARCA, PESO_BRUTO, PESO_LIQUIDO, INFORMACOES_COMPLEMENTARES, FORMA_PGTO_SEFAZ"

// The whole demo plant in `dir`, company 1 current.
inline std::unique_ptr<hostdb::Session> sessaoDemoNFe(const QTemporaryDir& dir) {
    hostdb::OpenOptions o;
    o.demo = true;
    o.schemaDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/schema");
    o.demoDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/demo");
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    return session;
}

// The copies take the ids after `primeiro`, moved up past every note, item
// (id * 100 + n) and instalment (id * 10 + n) the demo already has; the base
// they took is returned (the copies are base + 1 ... base + notas).
inline int copiaNotasDemoTX2(hostdb::Session& s, int primeiro, int notas, int itens) {
    // Turns the highest id in a table back into a note id by integer division. An item 11000103
    // gives 110001, so the next note is 110002 and its items start at 11000201, above the existing
    // one.
    auto maior = [&](const char* sql, int divisor) { return int(s.scalar(QString::fromLatin1(sql)).toLongLong() / divisor); };
    primeiro = std::max({primeiro, maior("SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) FROM KARVO_MAT.NOTA_SAIDA", 1),
                         maior("SELECT NVL(MAX(ID_NOTA_FISCAL), 0) FROM KARVO_NFE.NOTA_FISCAL", 1),
                         maior("SELECT NVL(MAX(ID_ITEM_NOTA), 0) FROM KARVO_NFE.ITEM_NOTA", 100),
                         maior("SELECT NVL(MAX(SEQUENCIAL_TITULO_RECEBER), 0) FROM KARVO_FIN.TITULO_RECEBER", 10)});
    s.begin();
    for (int n = 1; n <= notas; ++n) {
        const int id = primeiro + n;
        // Both variable parts come from the id, so the keys differ whenever the ids do. Id 110002
        // gives 000110002, padded with zeros, and 1111110002, padded with ones, which completes 44
        // digits.
        const QString chave = QStringLiteral("5126121122233300018155001%1%2").arg(id, 9, 10, QLatin1Char('0')).arg(id, 10, 10, QLatin1Char('1'));
        s.execute("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "VALOR_TOTAL) VALUES (:id, 1, :id, '1', 'NFE', 3000)",
                  {{"id", id}});
        // The copy reads note 110001 from the table itself; if that note were absent, the SELECT
        // would yield no row and the statement would insert nothing.
        s.execute("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, "
                  "CHAVE_ACESSO_NFE, " KARVO_BENCH_COLUNAS_NOTA ") SELECT :id, :id, :id, :c, " KARVO_BENCH_COLUNAS_NOTA
                  " FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 110001",
                  {{"id", id}, {"c", chave}});
        // Up to 99 items per note stay inside its own block of a hundred ids. With 101, the last
        // item of note 110002 would be 11000301, the first of note 110003.
        for (int i = 1; i <= itens; ++i) {
            s.execute("INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, "
                      "NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, CST_ICMS, TAG_ICMS, BASE_ICMS, "
                      "ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, ALIQUOTA_PIS, VALOR_PIS, CST_COFINS, ALIQUOTA_COFINS, "
                      "VALOR_COFINS) VALUES (:item, :id, :n, '8001', 'Alcatra bovina resfriada', '02013000', '6102', "
                      "'KG', 10, 15, 150, '000', '000', 150, 12, 18, '01', 1.65, 2.48, '01', 7.6, 11.40)",
                      {{"item", id * 100 + i}, {"id", id}, {"n", i}});
        }
        // Three instalments of 1000 add up to the note's 3000 and fall due in 30, 60 and 90 days.
        // Note 110002 gets ids 1100021 to 1100023.
        for (int p = 1; p <= 3; ++p)
            s.execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, "
                      "NUMERO_TITULO, DATA_VENCIMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, 1, 1000, :nt, SYSDATE + :d, :id)",
                      {{"t", id * 10 + p}, {"nt", QStringLiteral("%1/%2").arg(id).arg(p)}, {"d", 30 * p}, {"id", id}});
    }
    s.commit();
    return primeiro;
}


#undef KARVO_BENCH_COLUNAS_NOTA
