/*
 * Builds the SQL texts of the slip screens: the note lists, the matrix rows, the laser rows and
 * some small fixed lookups. Three builders join fragments by mode, shipment or manual, and the
 * accessors keep each finished text in a static. Within one builder both modes give the same
 * column aliases, so the code that reads the rows need not know the mode; a column added to one
 * branch belongs in the other too. Values come in as named parameters, which the caller binds
 * before opening.
 */
#include "receivables/slips_print/sql_impressao_boleto.h"

namespace receivables::slips_print {

namespace {

// The client's billing address when its billing street is filled, else the
// entity's; `rua` compares street and number trimmed, else the street alone.
QString cobranca(bool rua, const char* sim, const char* nao, const char* alias) {
    // Oracle treats an empty text as NULL, so the trimmed test fails only when street and number
    // are both blank. With no billing street but number 12, the first test picks the billing side
    // and the second the entity's.
    const QString teste = rua ? QStringLiteral("TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA) IS NOT NULL")
                              : QStringLiteral("C.ENDERECO_COBRANCA IS NOT NULL");
    // All four markers are replaced in one call, so a percent sign inside a fragment is not taken
    // for a marker. The piece ends in a comma, so another column must follow each call.
    return QStringLiteral("       CASE WHEN %1 THEN %2 ELSE %3 END %4,\n")
        .arg(teste, QLatin1String(sim), QLatin1String(nao), QLatin1String(alias));
}

// One row per note of the selection with an open collection title.
QString nota(bool rurezadu, bool avulsa) {
    // DISTINCT folds the titles of a note that agree in bank and situation: three instalments at
    // one bank, all printed, give one row, while titles at two banks give two.
    QString s = QStringLiteral(
        "SELECT DISTINCT /*PRG# 4493*/ TIT.CODIGO_BANCO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, NF.VALOR_TOTAL,\n"
        "       NF.DATA_EMISSAO, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL,\n");
    s += cobranca(false, "TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA)", "TRIM(EN.ENDERECO || ' ' || EN.NUMERO)",
                  "ENDERECO");
    // Tests the street, not the billing CEP, so that street and CEP come from the same address.
    s += cobranca(false, "C.CEP_COBRANCA", "NVL(C.CEP, EN.CEP)", "CEP");
    s += QStringLiteral(
        "       CID.NOME DESCRICAO, CID.UF,\n"
        "       DECODE(TIT.SITUACAO, 'G', 'Gerado', 'I', 'Impresso', '') SITUACAO,\n"
        "       CASE WHEN C.UTILIZA_MORA_DIARIA = 1 THEN C.MORA_DIARIA ELSE E.PERCENTUAL_MORA_DIARIA END / 100 MORA,\n");
    // The category belongs to the note itself, so this extra column does not split a note into
    // more rows under DISTINCT.
    if (rurezadu) s += QStringLiteral("       NF.SEQUENCIAL_CATEGORIA_PEDIDO,\n");
    // A manual note is not read through a shipment, so constants stand in for the two shipment
    // columns. In the other mode RUREZADU counts the shipment's distinct orders whose
    // representative is the client's own entity and whose commission type has composition 'R';
    // zero means there is none.
    if (avulsa)
        s += QStringLiteral("       0 RUREZADU, 'N' DISTRIBUIR\n");
    else
        s += QStringLiteral(
            "       (SELECT COUNT(DISTINCT P2.SEQUENCIAL_PEDIDO) FROM KARVO_MAT.NOTA_SAIDA N2\n"
            "          JOIN KARVO_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = N2.SEQUENCIAL_PEDIDO\n"
            "          JOIN KARVO_PEC.ASSESSOR_PECUARIO AP ON AP.ID_ENTIDADE = P2.CODIGO_REPRESENTANTE\n"
            "          JOIN KARVO_PEC.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = AP.ID_TIPO_COMISSAO\n"
            "         WHERE N2.SEQUENCIAL_ROMANEIO = NF.SEQUENCIAL_ROMANEIO AND P2.CODIGO_REPRESENTANTE = C.ID_ENTIDADE\n"
            "           AND TC.COMPOSICAO = 'R') RUREZADU,\n"
            "       R.DISTRIBUIR\n");
    s += QStringLiteral(
        "  FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "  JOIN KARVO_FIN.TITULO_RECEBER TIT ON TIT.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n");
    // Manual notes hang directly on the title relation and take the collection kind from the
    // title. Shipment notes are reached through the relation's order and take the kind from that
    // order, so the 'CO' test below looks at a different record in each mode.
    if (avulsa)
        s += QStringLiteral(
            "  JOIN KARVO_MAT.NOTA_SAIDA NF ON NF.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
            "  JOIN KARVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = TIT.ID_ESPECIE_COBRANCA\n");
    else
        s += QStringLiteral(
            "  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO\n"
            "  JOIN KARVO_MAT.NOTA_SAIDA NF ON NF.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
            "  JOIN KARVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
            "  JOIN KARVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NF.SEQUENCIAL_ROMANEIO\n");
    // The client, and with it the name and address shown, comes from the note in the rurezadu list
    // and from the title in the others.
    s += QStringLiteral("  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = %1\n")
             .arg(rurezadu ? QStringLiteral("NF.CODIGO_CLIENTE") : QStringLiteral("TIT.CODIGO_CLIENTE"));
    // The CEP looked up for the city is chosen by the same street test as the CEP column, which
    // keeps city and CEP in step. The left joins keep a note whose CEP or city is not registered;
    // its city is then null.
    s += QStringLiteral(
        "  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN KARVO_FIN.CEP CP ON CP.CEP = CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL THEN C.CEP_COBRANCA\n"
        "                                              ELSE NVL(C.CEP, EN.CEP) END\n"
        "  LEFT JOIN KARVO_FIN.CIDADE CID ON CID.CODIGO_CIDADE = CP.CODIGO_CIDADE\n"
        " WHERE E.TIPO = 'CO' AND TIT.DATA_BAIXA IS NULL\n");
    // The parameter name differs by mode, so the caller must bind the one that belongs to the text
    // it took.
    s += avulsa ? QStringLiteral("   AND NF.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n")
                : QStringLiteral("   AND NF.SEQUENCIAL_ROMANEIO = :romaneio\n");
    // Closes the statement: a further condition cannot be appended after it. Under DISTINCT,
    // Oracle orders only by selected expressions, so NOTA_SAIDA has to stay in the column list.
    s += QStringLiteral(" ORDER BY NF.NOTA_SAIDA");
    return s;
}

// Matrix print rows; the form appends "and nota_saida.sequencial_nota_saida in (...)".
QString matricial(bool avulsa) {
    // The first slip number is passed through as a column because ImprimeBoletosMatricial gets
    // only the query and reads it from there. Kinds marked 'O' show the original due date. A null
    // index counts as 1, which leaves the value as it is; another index multiplies it by the index
    // value at :data_base. The discount is a percentage: 200.00 at 5 gives 10.00.
    QString s = QStringLiteral(
        "SELECT /*PRG# 4493*/ :numero_primeiro_boleto numero_primeiro_boleto, titulo_receber.sequencial_titulo_receber,\n"
        "       titulo_receber.data_emissao, titulo_receber.numero_titulo, titulo_receber.numero_titulo_banco,\n"
        "       CASE WHEN e.impressao_vencimento_fat = 'O' THEN titulo_receber.data_vencimento_original\n"
        "            ELSE titulo_receber.data_vencimento END data_vencimento,\n"
        "       CASE WHEN NVL(titulo_receber.codigo_indice, 1) <> 1\n"
        "            THEN titulo_receber.valor * KARVO_FIN.VALOR_INDICE(titulo_receber.codigo_indice, :data_base)\n"
        "            ELSE titulo_receber.valor END valor,\n"
        "       ROUND(titulo_receber.valor * titulo_receber.desconto / 100, 2) valor_desconto,\n"
        "       titulo_receber.data_desconto, titulo_receber.mora_diaria,\n"
        "       emp.codigo_empresa, emp.cgc cnpj, emp.razao_social nome_empresa,\n"
        "       c.razao_social, KARVO.FORMATA_CNPJ(c.cgc) cnpj_cliente,\n");
    // Street and district are chosen together by one test, so the line does not mix two addresses.
    s += cobranca(false, "TRIM(c.endereco_cobranca || ' ' || c.numero_cobranca) || ' - ' || c.bairro_cobranca",
                  "TRIM(en.endereco || ' ' || en.numero) || ' - ' || en.bairro", "endereco_bairro_cliente");
    // Here each part falls back by itself: billing CEP, then the client's, then the entity's. The
    // city follows the same path through the CEP tables and ends at the entity's own city text, so
    // a client without a billing CEP gets the city of its main CEP.
    s += QStringLiteral(
        "       'CEP: ' || NVL(c.cep_cobranca, NVL(c.cep, en.cep)) || ' - ' || NVL(cidc.nome, NVL(cidp.nome, en.cidade))\n"
        "           cep_cidade_cliente,\n"
        "       NVL(TRIM(c.endereco_cobranca || ' ' || c.numero_cobranca), TRIM(en.endereco || ' ' || en.numero)) endereco,\n"
        "       NVL(c.bairro_cobranca, en.bairro) bairro, NVL(c.cep_cobranca, NVL(c.cep, en.cep)) cep,\n"
        "       c.razao_social || ' - ' || KARVO.FORMATA_CNPJ(c.cgc) nome_cgc_cliente,\n");
    // In manual mode the order is only left-joined and may be absent, so the representative is
    // read from the title.
    const QString representante =
        avulsa ? QStringLiteral("titulo_receber.codigo_representante") : QStringLiteral("p.codigo_representante");
    // The marker stands twice and a single arg call fills both. Client 1234 with representative 56
    // gives 1234/56; a null representative leaves 1234/.
    s += QStringLiteral(
             "       titulo_receber.codigo_cliente || '/' || %1 codigo_cliente_representante,\n"
             "       NVL(cidc.uf, NVL(cidp.uf, NVL(c.uf, en.uf))) uf, %1 codigo_representante,\n"
             "       titulo_receber.codigo_cliente, NVL(cidc.nome, NVL(cidp.nome, en.cidade)) cidade,\n")
             .arg(representante);
    // The daily interest is the client's own rate only when its flag is 1; a null flag falls to
    // the collection kind's rate. Dividing by 100 turns a percentage into a factor, so 3 becomes
    // 0.03.
    s += QStringLiteral(
        "       e.valor_minimo_boleto, e.taxa_adicional, ' ' instrucao, ' ' observacao_especie,\n"
        "       CASE WHEN c.utiliza_mora_diaria = 1 THEN c.mora_diaria ELSE e.percentual_mora_diaria END / 100 mora\n"
        "  FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER rt\n"
        "  JOIN KARVO_FIN.TITULO_RECEBER titulo_receber\n"
        "    ON titulo_receber.sequencial_titulo_receber = rt.sequencial_titulo_receber\n");
    // There is no DISTINCT in this query, so each row that comes out of these joins becomes one
    // slip and uses up one number. A join that multiplies rows would therefore shift the numbers
    // of the slips after it.
    if (avulsa)
        s += QStringLiteral(
            "  JOIN KARVO_MAT.NOTA_SAIDA nota_saida ON nota_saida.sequencial_nota_saida = rt.sequencial_nota_saida\n"
            "  LEFT JOIN KARVO_VEN.PEDIDO p ON p.sequencial_pedido = nota_saida.sequencial_pedido\n"
            "  JOIN KARVO_FIN.ESPECIE_COBRANCA e ON e.id_especie_cobranca = titulo_receber.id_especie_cobranca\n");
    else
        s += QStringLiteral(
            "  JOIN KARVO_VEN.PEDIDO p ON p.sequencial_pedido = rt.sequencial_pedido\n"
            "  JOIN KARVO_MAT.NOTA_SAIDA nota_saida ON nota_saida.sequencial_pedido = p.sequencial_pedido\n"
            "  JOIN KARVO_FIN.ESPECIE_COBRANCA e ON e.id_especie_cobranca = p.id_especie_cobranca\n");
    // With :banco 0 the kind's bank is compared with itself, which lets through each kind that has
    // a bank; a null bank does not equal itself and drops out. With :banco 5 only kinds of bank 5
    // remain.
    s += QStringLiteral(
        "  JOIN KARVO_FIN.CLIENTE c ON c.codigo_cliente = titulo_receber.codigo_cliente\n"
        "  JOIN KARVO_FIS.EMPRESA emp ON emp.codigo_empresa = titulo_receber.codigo_empresa\n"
        "  LEFT JOIN KARVO_VEN.ENTIDADE en ON en.id_entidade = c.id_entidade\n"
        "  LEFT JOIN KARVO_FIN.CEP cepc ON cepc.cep = c.cep_cobranca\n"
        "  LEFT JOIN KARVO_FIN.CIDADE cidc ON cidc.codigo_cidade = cepc.codigo_cidade\n"
        "  LEFT JOIN KARVO_FIN.CEP cepp ON cepp.cep = NVL(c.cep, en.cep)\n"
        "  LEFT JOIN KARVO_FIN.CIDADE cidp ON cidp.codigo_cidade = cepp.codigo_cidade\n"
        " WHERE e.tipo = 'CO' AND titulo_receber.data_baixa IS NULL\n"
        "   AND e.codigo_banco = DECODE(:banco, 0, e.codigo_banco, :banco)\n");
    // The text stops inside the WHERE, without an ORDER BY, so that the form's note condition can
    // follow directly. That condition uses the name nota_saida, so the alias must not be
    // shortened.
    return s;
}

// The laser rows. Shipment: the note through the order of the title's relation;
// manual: through the relation's note.
QString laser(bool avulsa) {
    // The outer level exists because it computes from aliases of the inner one: the discount uses
    // the value already converted or reduced to its open part, and the julian date uses the due
    // date already chosen. The julian form is the day of the year in three digits plus the last
    // digit of the year: 15 February 2023 gives 0463.
    QString s = QStringLiteral(
        "SELECT /*PRG# 4493*/ T.*, ROUND(T.VALOR * T.DESCONTO / 100, 2) VALOR_DESCONTO,\n"
        "       TO_CHAR(T.DATA_VENCIMENTO, 'DDD') || TO_CHAR(T.DATA_VENCIMENTO, 'Y') VENCIMENTO_JULIANO,\n"
        "       KARVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, T.CODIGO_CEDENTE || T.DIGITO_CEDENTE)\n"
        "           CODIGO_CEDENTE_FORMATADO\n"
        "  FROM (\n"
        "SELECT DISTINCT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO_BANCO, TR.DESCONTO,\n"
        "       TR.DATA_DESCONTO, TR.MORA_DIARIA,\n");
    // The bank decides which number the slip shows: the order's for 'P', the note's for 'N',
    // otherwise the title's. A title without a bank row also gets the title's number, as DECODE
    // falls to its default.
    const QString numero = QStringLiteral(
        "DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(P.NUMERO_PEDIDO), 'N', TO_CHAR(N.NOTA_SAIDA), TR.NUMERO_TITULO)");
    // A manual note may have no order, and 'P' would then give null, so the title's number steps
    // in. Shipment rows are inner-joined to an order and need no such fallback for its absence.
    s += avulsa ? QStringLiteral("       NVL(%1, TR.NUMERO_TITULO) NUMERO_TITULO,\n").arg(numero)
                : QStringLiteral("       %1 NUMERO_TITULO,\n").arg(numero);
    // Option 0 takes the title's full value, converted at :DATA_BASE when it has an index other
    // than 1. Another option asks the package for the open value, as of today for index 1 and as
    // of :DATA_BASE for the rest. A null option is not equal to 0 and so takes the open value.
    s += QStringLiteral(
        "       CASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL ELSE TR.DATA_VENCIMENTO END\n"
        "           DATA_VENCIMENTO,\n"
        "       CASE WHEN :OPCAO_VALOR = 0\n"
        "            THEN CASE WHEN NVL(TR.CODIGO_INDICE, 1) <> 1\n"
        "                      THEN TR.VALOR * KARVO_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :DATA_BASE) ELSE TR.VALOR END\n"
        "            ELSE KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER,\n"
        "                     CASE WHEN NVL(TR.CODIGO_INDICE, 1) = 1 THEN SYSDATE ELSE :DATA_BASE END) END VALOR,\n"
        "       TR.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL, C.RAZAO_SOCIAL, C.RAZAO_SOCIAL NOME_CLIENTE,\n"
        "       C.TIPO_PESSOA TIPO_INSCRICAO,\n");
    // Shipment rows carry the bare digits, 11.222.333/0001-44 becoming 11222333000144; manual rows
    // keep the number as stored. Code that needs a fixed length must allow for both.
    s += avulsa ? QStringLiteral("       C.CGC CNPJ_CLIENTE,\n")
                : QStringLiteral("       REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,\n");
    // Shipment rows test street and number together, manual rows the street alone.
    const bool rua = !avulsa;
    s += cobranca(rua, "TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA)", "TRIM(EN.ENDERECO || ' ' || EN.NUMERO)",
                  "ENDERECO");
    // Street, district and CEP share the same test, so all three come from the billing address or
    // all three from the entity. The CEP is also reduced to its digits.
    s += cobranca(rua, "C.BAIRRO_COBRANCA", "EN.BAIRRO", "BAIRRO");
    s += cobranca(rua, "KARVO.SO_NUMERO(C.CEP_COBRANCA)", "KARVO.SO_NUMERO(NVL(C.CEP, EN.CEP))", "CEP");
    // This joined line tests the street alone in both modes.
    s += cobranca(false, "TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA) || ' - ' || C.BAIRRO_COBRANCA",
                  "TRIM(EN.ENDERECO || ' ' || EN.NUMERO) || ' - ' || EN.BAIRRO", "ENDERECO_BAIRRO_CLIENTE");
    // As in the matrix rows, the manual mode reads the title because the order may be missing.
    const QString representante = avulsa ? QStringLiteral("TR.CODIGO_REPRESENTANTE") : QStringLiteral("P.CODIGO_REPRESENTANTE");
    // EA is the company that owns the account and EMP the title's company; the beneficiary's CEP,
    // city and state each take EA's value first and EMP's when it is null.
    s += QStringLiteral(
             "       'CEP: ' || NVL(C.CEP_COBRANCA, NVL(C.CEP, EN.CEP)) || ' - ' || NVL(CIDC.NOME, NVL(CIDP.NOME, EN.CIDADE))\n"
             "           CEP_CIDADE_CLIENTE,\n"
             "       NVL(CIDC.UF, NVL(CIDP.UF, NVL(C.UF, EN.UF))) UF, NVL(CIDC.NOME, NVL(CIDP.NOME, EN.CIDADE)) CIDADE,\n"
             "       TRIM(NVL(EA.CEP, EMP.CEP) || ' ' || NVL(EA.CIDADE, EMP.CIDADE) || ' ' || NVL(EA.UF, EMP.UF))\n"
             "           COMPLEMENTO_CEDENTE,\n"
             "       TR.CODIGO_CLIENTE || '/' || %1 CODIGO_CLIENTE_REPRESENTANTE, %1 CODIGO_REPRESENTANTE,\n"
             "       TR.CODIGO_CLIENTE,\n")
             .arg(representante);
    // A title with a correspondent account shows the payment place of that account's bank, reached
    // through its agency; the others show that of the title's bank. Flag 1 on the account prints
    // the account's own address as the beneficiary's, and the ELSE part is added below by mode.
    s += QStringLiteral(
        "       TR.CODIGO_EMPRESA, EMP.CGC CNPJ, EMP.RAZAO_SOCIAL NOME_EMPRESA, EMP.EMAIL_FINANCEIRO,\n"
        "       E.VALOR_MINIMO_BOLETO, E.TAXA_ADICIONAL, E.MULTA, E.ID_ESPECIE_COBRANCA, E.CODIGO_CARTEIRA CARTEIRA,\n"
        "       CA.CARTEIRA_IMPRESSAO, CA.ESPECIE_BOLETO, NVL(CA.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA,\n"
        "       TR.CODIGO_BANCO,\n"
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN BCOR.LOCAL_PAGAMENTO ELSE B.LOCAL_PAGAMENTO END\n"
        "           LOCAL_PAGAMENTO,\n"
        "       A.NOME_CEDENTE, A.IMPRIME_ENDERECO_CEDENTE, A.USO_BANCO_COBRANCA, A.IMPRIME_DIGITO_VERIFICADOR,\n"
        "       A.ACEITE_COBRANCA, A.CODIGO_EMPRESA_BANCO, A.IDENTIFICACAO_EMPRESA_COBRANCA, A.UTILIZA_COBREBEMX,\n"
        "       CASE WHEN A.IMPRIME_ENDERECO_CEDENTE = 1\n"
        "            THEN A.ENDERECO || ',' || A.NUMERO_ENDERECO || ' - ' || A.BAIRRO || ' - ' || A.CIDADE || ' - ' ||\n"
        "                 A.UF || ' - CEP: ' || A.CEP\n");
    // Without the flag, the manual rows use the address of the title's company. The shipment rows
    // prefer the company that owns the account and fall back to the title's company part by part.
    s += avulsa ? QStringLiteral("            ELSE EMP.ENDERECO || ', ' || EMP.NUMERO || ' ' || EMP.BAIRRO END ENDERECO_CEDENTE,\n")
                : QStringLiteral(
                      "            ELSE NVL(EA.ENDERECO, EMP.ENDERECO) || ', ' || NVL(EA.NUMERO, EMP.NUMERO) || ' ' ||\n"
                      "                 NVL(EA.BAIRRO, EMP.BAIRRO) END ENDERECO_CEDENTE,\n");
    // The guarantor data follows the correspondent account when there is one. The beneficiary code
    // comes from the bank when its numbering type is 'B' or null, else from the account. The
    // rebate adds up the complements of the title's 'A' instructions; the point is turned into a
    // comma before TO_NUMBER, so 10.50 is read as 10,50 and the session must use the comma as its
    // decimal mark.
    s += QStringLiteral(
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CTC.IMPRIME_SACADOR_AVALISTA\n"
        "            ELSE A.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,\n"
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CTC.SACADOR_AVALISTA ELSE A.SACADOR_AVALISTA END\n"
        "           SACADOR_AVALISTA,\n"
        "       CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.CODIGO_CEDENTE ELSE A.CODIGO_CEDENTE END CODIGO_CEDENTE,\n"
        "       CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.DIGITO_CEDENTE ELSE A.DIGITO_CEDENTE END DIGITO_CEDENTE,\n"
        "       A.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, A.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,\n"
        "       A.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, A.ID_TIPO_CONTA_CORRENTE TIPO_CONTA,\n"
        "       N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA, TR.SEQ_CONTA_CORRESPONDENTE, TR.BANCO_CORRESPONDENTE,\n"
        "       IC.COMPLEMENTO,\n"
        "       NVL((SELECT SUM(NVL(TO_NUMBER(REPLACE(KARVO.RETIRA_ESPACOS(IT.COMPLEMENTO), '.', ',')), 0))\n"
        "              FROM KARVO_FIN.INSTRUCAO_TITULO IT\n"
        "              JOIN KARVO_FIN.INSTRUCAO_COBRANCA ICB ON ICB.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
        "             WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER AND ICB.CAMPO_MODIFICACAO = 'A'\n");
    // The shipment rows add up only complements of type 'N'. The manual rows add up those of each
    // 'A' instruction, so there each filled complement has to read as a number.
    if (!avulsa) s += QStringLiteral("               AND ICB.TIPO_COMPLEMENTO = 'N'\n");
    // SUM over no instructions is null, hence the outer 0. NUMERO_DOCUMENTO takes the lowest order
    // or note of the title, not the one of the joined row: a title over orders 310 and 305 shows
    // 305 on each of its rows. The fine is a percentage of the title's stored value, 250.00 at 2
    // giving 5.00.
    s += QStringLiteral(
        "           ), 0) DESCONTO_ABATIMENTO,\n"
        "       NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO, NVL(E.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,\n"
        "       KARVO_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER) PARCELA, NVL(A.CIP, '000') CIP,\n"
        "       NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO,\n"
        "                  'P', (SELECT TO_CHAR(MIN(P2.NUMERO_PEDIDO)) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R2\n"
        "                          JOIN KARVO_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = R2.SEQUENCIAL_PEDIDO\n"
        "                         WHERE R2.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER),\n"
        "                  'N', (SELECT TO_CHAR(MIN(N2.NOTA_SAIDA)) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R2\n"
        "                          JOIN KARVO_MAT.NOTA_SAIDA N2 ON N2.SEQUENCIAL_NOTA_SAIDA = R2.SEQUENCIAL_NOTA_SAIDA\n"
        "                         WHERE R2.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER),\n"
        "                  TR.NUMERO_TITULO), TR.NUMERO_TITULO) NUMERO_DOCUMENTO,\n"
        "       ROUND(TR.VALOR * TR.MULTA / 100, 2) VALOR_MULTA\n"
        "  FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "  JOIN KARVO_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n");
    // In shipment mode a relation that names a note joins that note alone, while one without a
    // note joins all notes of the order. In manual mode the order is optional, so a note without
    // one keeps its row.
    if (avulsa)
        s += QStringLiteral(
            "  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
            "  LEFT JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n");
    else
        s += QStringLiteral(
            "  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO\n"
            "  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
            "   AND (RT.SEQUENCIAL_NOTA_SAIDA IS NULL OR RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n");
    // The title's own account wins over the bank's default one. Everything from the bank on is
    // left-joined, so a missing account, agency, portfolio or city empties columns but does not
    // drop the title. The bank filter reads the title's bank, not the kind's as the matrix rows
    // do; 0 again means each title that has a bank.
    s += QStringLiteral(
        "  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  JOIN KARVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
        "  JOIN KARVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        "  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE A\n"
        "         ON A.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)\n"
        "  LEFT JOIN KARVO_FIS.EMPRESA EA ON EA.CODIGO_EMPRESA = A.CODIGO_EMPRESA\n"
        "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE CTC ON CTC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN KARVO_FIN.AGENCIA AGC ON AGC.SEQUENCIAL_AGENCIA = CTC.SEQUENCIAL_AGENCIA\n"
        "  LEFT JOIN KARVO_FIN.BANCO BCOR ON BCOR.CODIGO_BANCO = AGC.CODIGO_BANCO\n"
        "  LEFT JOIN KARVO_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA\n"
        "  LEFT JOIN KARVO_FIN.INSTRUCAO_CLIENTE IC ON IC.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  LEFT JOIN KARVO_FIN.CEP CEPC ON CEPC.CEP = C.CEP_COBRANCA\n"
        "  LEFT JOIN KARVO_FIN.CIDADE CIDC ON CIDC.CODIGO_CIDADE = CEPC.CODIGO_CIDADE\n"
        "  LEFT JOIN KARVO_FIN.CEP CEPP ON CEPP.CEP = NVL(C.CEP, EN.CEP)\n"
        "  LEFT JOIN KARVO_FIN.CIDADE CIDP ON CIDP.CODIGO_CIDADE = CEPP.CODIGO_CIDADE\n"
        " WHERE E.TIPO = 'CO' AND TR.DATA_BAIXA IS NULL\n"
        "   AND TR.CODIGO_BANCO = DECODE(:BANCO, 0, TR.CODIGO_BANCO, :BANCO)\n"
        ") T\n");
    // The text ends after the derived table, with no WHERE at this level. A condition added to it
    // must start with WHERE and name columns of T, such as T.SEQUENCIAL_NOTA_SAIDA; the inner
    // aliases are out of reach there.
    return s;
}

}  // namespace

// The text is built on the first call and lives until the program ends, so the reference stays
// valid. The other accessors work the same way; who needs to add a filter works on a copy.
const QString& SqlNota() {
    static const QString s = nota(false, false);
    return s;
}
// Still a shipment list bound by :romaneio, but with the note's client and the order category
// added.
const QString& SqlNotaRurezadu() {
    static const QString s = nota(true, false);
    return s;
}
// Bound by :sequencial_nota_saida instead of :romaneio. The manual list is built only without the
// rurezadu changes.
const QString& SqlNotaAvulsa() {
    static const QString s = nota(false, true);
    return s;
}
// Needs :numero_primeiro_boleto, :data_base and :banco. Without a note condition appended, it
// would return the open collection titles of all shipments and orders it can join.
const QString& SqlImpressaoBoleto() {
    static const QString s = matricial(false);
    return s;
}
// Gives the same aliases as the shipment text, so the same layout routine prints both.
const QString& SqlImpressaoBoletoAvulsa() {
    static const QString s = matricial(true);
    return s;
}
// Needs :OPCAO_VALOR, :DATA_BASE and :BANCO, of which :DATA_BASE and :BANCO occur more than once
// in the text. No note filter is built in.
const QString& SqlBoletoLaser() {
    static const QString s = laser(false);
    return s;
}
// Takes the same parameters as the shipment text, whose aliases it shares.
const QString& SqlBoletoAvulsoLaser() {
    static const QString s = laser(true);
    return s;
}

// The highest title sequence among titles whose bank number is exactly 11 characters long. An
// aggregate without GROUP BY returns one row even when nothing matches, so the caller has to test
// the column for null, not the query for being empty.
const char* const kSqlSequenciaBoleto =
    "SELECT /*PRG# 4493*/ MAX(SEQUENCIAL_TITULO_RECEBER) SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.TITULO_RECEBER\n"
    " WHERE LENGTH(NUMERO_TITULO_BANCO) = 11";

// A price table of the shipment's orders (nota 'F'), or a title of the note
// ('A'), with an index other than 1.
const char* const kSqlIndice =
    "SELECT /*PRG# 4493*/ 1 FROM DUAL\n"
    " WHERE (:nota = 'F' AND EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA NS\n"
    "                                  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                                  JOIN KARVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
    "                                 WHERE NS.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
    "                                   AND NVL(TP.CODIGO_INDICE, 1) <> 1))\n"
    "    OR (:nota = 'A' AND EXISTS (SELECT 1 FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "                                  JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    "                                 WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "                                   AND NVL(T.CODIGO_INDICE, 1) <> 1))";

// One company's limits from the sales schema. The first two columns carry the same names as those
// the slip rows read from the collection kind, so the two sources must be told apart by query. A
// company without a row gives an empty result.
const char* const kSqlParametros =
    "SELECT /*PRG# 4493*/ VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO\n"
    "  FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa";

// Same key as above, but the table of the finance schema.
const char* const kSqlParametrosFinanceiro =
    "SELECT /*PRG# 4493*/ IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX\n"
    "  FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Under "METODO_E" company 1 reads company 3 and company 2 reads company 4.
const char* const kSqlDadosCedente =
    "SELECT /*PRG# 4493*/ E.RAZAO_SOCIAL CEDENTE, E.CGC, E.ENDERECO, E.CEP, E.BAIRRO, E.CIDADE, E.UF\n"
    "  FROM KARVO_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA = (SELECT CASE WHEN MAX(K.CALCULO_FATURAMENTO) = 'METODO_E' AND :EMPRESA = 1 THEN 3\n"
    "                                       WHEN MAX(K.CALCULO_FATURAMENTO) = 'METODO_E' AND :EMPRESA = 2 THEN 4\n"
    "                                       ELSE :EMPRESA END FROM KARVO.CONFIG_KARVO K)";

// Each branch of the union fills one half of the columns and leaves the other null; MAX ignores
// nulls and so folds both into one row. Without a correspondent account the second branch is empty
// and its half stays null, but a row still comes back. The second branch has no aliases, so its
// columns must keep the order of the first.
const char* const kSqlAgenciaBoleto =
    "SELECT /*PRG# 4493*/ MAX(CODIGO_AGENCIA_DEFAULT) CODIGO_AGENCIA_DEFAULT, MAX(DIGITO_AGENCIA_DEFAULT) DIGITO_AGENCIA_DEFAULT,\n"
    "       MAX(NUMERO_CONTA_DEFAULT) NUMERO_CONTA_DEFAULT, MAX(DIGITO_CONTA_DEFAULT) DIGITO_CONTA_DEFAULT,\n"
    "       MAX(PREFIXO_BOLETO_DEFAULT) PREFIXO_BOLETO_DEFAULT,\n"
    "       MAX(CODIGO_AGENCIA_CORRESPONDENTE) CODIGO_AGENCIA_CORRESPONDENTE,\n"
    "       MAX(DIGITO_AGENCIA_CORRESPONDENTE) DIGITO_AGENCIA_CORRESPONDENTE,\n"
    "       MAX(NUMERO_CONTA_CORRESPONDENTE) NUMERO_CONTA_CORRESPONDENTE,\n"
    "       MAX(DIGITO_CONTA_CORRESPONDENTE) DIGITO_CONTA_CORRESPONDENTE,\n"
    "       MAX(PREFIXO_BOLETO_CORRESPONDENTE) PREFIXO_BOLETO_CORRESPONDENTE\n"
    "  FROM (SELECT AG.CODIGO_AGENCIA CODIGO_AGENCIA_DEFAULT, AG.DIGITO DIGITO_AGENCIA_DEFAULT,\n"
    "               CC.NUMERO_CONTA NUMERO_CONTA_DEFAULT, CC.DIGITO DIGITO_CONTA_DEFAULT,\n"
    "               CC.PREFIXO_BOLETO PREFIXO_BOLETO_DEFAULT, NULL CODIGO_AGENCIA_CORRESPONDENTE,\n"
    "               NULL DIGITO_AGENCIA_CORRESPONDENTE, NULL NUMERO_CONTA_CORRESPONDENTE,\n"
    "               NULL DIGITO_CONTA_CORRESPONDENTE, NULL PREFIXO_BOLETO_CORRESPONDENTE\n"
    "          FROM KARVO_FIN.CONTA_CORRENTE CC, KARVO_FIN.AGENCIA AG\n"
    "         WHERE AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    "           AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
    "        UNION\n"
    "        SELECT NULL, NULL, NULL, NULL, NULL, AG.CODIGO_AGENCIA, AG.DIGITO, CC.NUMERO_CONTA, CC.DIGITO, CC.PREFIXO_BOLETO\n"
    "          FROM KARVO_FIN.CONTA_CORRENTE CC, KARVO_FIN.AGENCIA AG\n"
    "         WHERE AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    "           AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE)";

// The account's slip observation when it holds more than blanks and line
// breaks, else the bank's.
const char* const kSqlObservacaoBanco =
    "SELECT /*PRG# 4493*/ NVL((SELECT CASE WHEN KARVO.RETIRA_ESPACOS_ENTER(CC.OBSERVACAO_BOLETO) IS NOT NULL\n"
    "                                     THEN CC.OBSERVACAO_BOLETO END\n"
    "                            FROM KARVO_FIN.CONTA_CORRENTE CC\n"
    "                           WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE),\n"
    "           (SELECT B.OBSERVACAO_BOLETO FROM KARVO_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO)) OBSERVACAO_BOLETO\n"
    "  FROM DUAL";

// The value found is the name under which a routine was registered, such as IMPRIME_BOLETO_PADRAO,
// so a bank's entry has to match a registered name.
const char* const kSqlRotinaBanco =
    "select    PROCEDURE_IMPRIME_BOLETO from    KARVO_FIN.BANCO where    CODIGO_BANCO = :CODIGO_BANCO";

}  // namespace receivables::slips_print
