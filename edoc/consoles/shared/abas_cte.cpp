/*
 * Supplies the SQL texts and grid columns of the CT-e and trip tabs; it runs no query itself. The
 * texts find their rows through ids in KARVO.CLAUSULA_IN, under key 15 for the CT-e list, 14 for
 * the trip list and 1 for the ticked documents, so the key has to be filled before a query is
 * opened. The shipment variant takes a bound parameter instead. Both trip lists come from
 * uniaoViagem, which joins two copies of one branch, and so share a single set of grid columns.
 */
#include "edoc/consoles/shared/abas_cte.h"

namespace edoc {

namespace {

// The CT-e of the CT-e tab: closed ones of selection key 15.
const char* const kCte = R"(/*9038*/
SELECT CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(CAT.DOCUMENTO_MANUAL, 0) = 0 THEN 1 ELSE 0 END SEL,
       C.MODELO, C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO, C.SITUACAO,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) MODO,
       DECODE(C.TIPO_CTE, 0, 'Normal', 1, 'Complemento de Valores', 2, 'Anulação de Valores', 3, 'Substitutivo')
           DESCRICAO_TIPO_CTE,
       SEG.NUMERO_AVERBACAO,
       DECODE(SEG.SITUACAO_AVERBACAO, 'A', 'Aut', 'P', 'Proc', 'C', 'Canc') SITUACAO_AVERBACAO,
       C.DESTINATARIO_ID_ENTIDADE ID_ENTIDADE_DEST, DEST.NOME NOME_DEST, C.DATA_EMISSAO,
       NVL(C.VALOR_PREST_SERVICO_TOTAL, 0) VALOR_PRESTACAO_SERVICO_TOTAL,
       NVL(C.VALOR_PREST_SERVICO_TOTAL, 0) VALOR_PREST_SERVICO_TOTAL,
       C.VALOR_TOTAL_CARGA, C.USUARIO_CRIACAO, C.ID_CTE, C.CHAVE_ACESSO,
       CASE WHEN C.NUMERO_PROTOCOLO IS NOT NULL
            THEN C.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(C.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS') END PROTOCOLO,
       CASE WHEN C.NUMERO_PROTOCOLO_CANCELAMENTO IS NOT NULL
            THEN C.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(C.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS')
       END PROTOCOLO_CANCELAMENTO,
       C.USUARIO_CANCELAMENTO, EMI.CPF_CNPJ CNPJ, EMI.NOME, NVL(CAT.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL,
       NULL LINHA_DIGITAVEL, NVL(C.CTE_IMPORTADO_TERCEIRO, 0) CTE_IMPORTADO_TERCEIRO, C.CODIGO_EMPRESA,
       C.FORMA_EMISSAO, C.TIPO_CTE, C.ID_CATEGORIA_CTE, C.OBSERVACOES
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  LEFT JOIN KARVO_VEN.ENTIDADE EMI ON EMI.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE DEST ON DEST.ID_ENTIDADE = C.DESTINATARIO_ID_ENTIDADE
  LEFT JOIN KARVO_FIS.CTE_SEGURO SEG
         ON SEG.ID_CTE_SEGURO = (SELECT MIN(S.ID_CTE_SEGURO) FROM KARVO_FIS.CTE_SEGURO S
                                  WHERE S.ID_CTE = C.ID_CTE AND S.RESPONSAVEL_SEGURO = 4)
 WHERE C.ID_CTE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 15)
   AND C.FECHADO = 1
 ORDER BY C.NUMERO_DOCUMENTO)";

// One branch of the trip tab: `ligacao` ties the CT-e to an order of a trip of key 14.
QString ramoViagem(const char* ligacao, const QString& viagens) {
    // %1 receives the join condition and %2 the subquery of trips. Both go in through one arg
    // call, so a % sign inside one inserted text is not taken for a placeholder. The insurance
    // join takes the lowest ID_CTE_SEGURO with RESPONSAVEL_SEGURO 4: with rows 7 and 9 it uses 7,
    // and the CT-e is not doubled. SEL starts at 1 for situation P or D when the category's
    // DOCUMENTO_MANUAL is 0 or null. A CT-e stays in when its issuer and the trip's issuer have
    // equal CPF_CNPJ after SO_NUMERO.
    return QString::fromUtf8(R"(
SELECT CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(CAT.DOCUMENTO_MANUAL, 0) = 0 THEN 1 ELSE 0 END sel,
       C.MODELO modelo, C.ESPECIE especie, C.SERIE serie, C.NUMERO_DOCUMENTO numero_documento,
       V.ID_CTE_VIAGEM id_cte_viagem,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) situacao,
       CAT.DESCRICAO categoria, C.RECEBEDOR_ID_ENTIDADE id_entidade_recebedor, REC.NOME nome_recebedor,
       C.DATA_EMISSAO data_emissao, C.VALOR_TOTAL_CARGA valor_total_carga,
       NVL(C.VALOR_PREST_SERVICO_TOTAL, 0) valor_prestacao_servico_total, C.USUARIO_CRIACAO usuario_criacao,
       C.FORMA_EMISSAO forma_emissao, EMI.CPF_CNPJ cnpj, C.CODIGO_EMPRESA codigo_empresa,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) Modo,
       C.ID_CTE id_cte, NVL(CAT.DOCUMENTO_MANUAL, 0) documento_manual, SEG.NUMERO_AVERBACAO numero_averbacao,
       DECODE(SEG.SITUACAO_AVERBACAO, 'A', 'Aut', 'P', 'Proc', 'C', 'Canc') situacao_averbacao,
       C.CHAVE_ACESSO chave_acesso
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  JOIN KARVO_FIS.CTE_VIAGEM_PEDIDO VP ON %1
  JOIN KARVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
  JOIN KARVO_VEN.ENTIDADE EMI ON EMI.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE
  JOIN KARVO_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.ID_EMITENTE
  LEFT JOIN KARVO_VEN.ENTIDADE REC ON REC.ID_ENTIDADE = C.RECEBEDOR_ID_ENTIDADE
  LEFT JOIN KARVO_FIS.CTE_SEGURO SEG
         ON SEG.ID_CTE_SEGURO = (SELECT MIN(S.ID_CTE_SEGURO) FROM KARVO_FIS.CTE_SEGURO S
                                  WHERE S.ID_CTE = C.ID_CTE AND S.RESPONSAVEL_SEGURO = 4)
 WHERE V.ID_CTE_VIAGEM IN (%2)
   AND KARVO.SO_NUMERO(EMI.CPF_CNPJ) = KARVO.SO_NUMERO(EV.CPF_CNPJ)
   AND C.FECHADO = 1)")
        .arg(QLatin1String(ligacao), viagens);
}

// Both branches of the trip list over the trips `viagens` selects.
QString uniaoViagem(const QString& viagens) {
    // The first branch follows the CT-e's own order; the second takes orders that name the CT-e,
    // provided its own order does not exist. That condition keeps a CT-e from coming out of both
    // branches, which UNION ALL would not merge. With ID_CTE_VIAGEM_PEDIDO 8 present in the order
    // table, a CT-e is judged by order 8 alone, even if another order names it; with a null there,
    // the second branch applies. The ORDER BY sorts the whole union, so it stands after the last
    // branch and uses column aliases.
    return QStringLiteral("/*9038*/") + ramoViagem("VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO", viagens) +
           QStringLiteral("\nUNION ALL") +
           ramoViagem(
               "VP.ID_CTE = C.ID_CTE AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.CTE_VIAGEM_PEDIDO X "
               "WHERE X.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)",
               viagens) +
           QStringLiteral("\n ORDER BY especie, serie, numero_documento");
}

}  // namespace

// Read as UTF-8 because the text carries accented literals such as 'Anulação de Valores'.
// Insurance, issuer and addressee are outer joins, so a CT-e lacking them still appears, while one
// without a category row does not. SEL is a starting tick: situation P with DOCUMENTO_MANUAL null
// gives 1, P with 1 gives 0. The two protocol columns stay null until their protocol number
// exists.
QString sqlCTeAvulso() { return QString::fromUtf8(kCte); }

// The key is read when the query is opened, not when this text is built, so a changed key 14 needs
// a reopen but no new text.
QString sqlViagem() { return uniaoViagem(QStringLiteral("SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 14")); }

QString sqlViagemCteNfe() {
    // A shipment leads to its trips through the order number its outgoing notes share with the
    // trip orders. Several notes may lead to the same trip; under IN that adds no rows. The
    // subquery lands in both branches, so :sequencial_romaneio occurs twice in the final text
    // under one name.
    return uniaoViagem(QStringLiteral(
        "SELECT VP2.ID_CTE_VIAGEM FROM KARVO_FIS.CTE_VIAGEM_PEDIDO VP2, KARVO_MAT.NOTA_SAIDA NS "
        "WHERE NS.SEQUENCIAL_PEDIDO = VP2.SEQUENCIAL_PEDIDO AND NS.SEQUENCIAL_ROMANEIO = :sequencial_romaneio"));
}

namespace {

// The CT-e of selection key 1.
const char* const kCTeSelecionado = R"(/*9038*/
SELECT C.ID_CTE id_cte, C.SERIE serie, C.ESPECIE especie, C.NUMERO_DOCUMENTO numero_documento, C.SITUACAO situacao,
       C.CHAVE_ACESSO chave_acesso,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) Situacao_nota,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) Modo,
       C.DESTINATARIO_ID_ENTIDADE id_destinatario, DEST.NOME nome_destinatario,
       C.TOMADOR_ID_ENTIDADE id_tomador, TOM.NOME nome_tomador,
       C.RECEBEDOR_ID_ENTIDADE id_recebedor, REC.NOME nome_recebedor,
       C.EXPEDIDOR_ID_ENTIDADE id_expedidor, EXP.NOME nome_expedidor,
       C.REMETENTE_ID_ENTIDADE id_remetente, REM.NOME nome_remetente,
       C.FORMA_EMISSAO forma_emissao, C.TOMADOR_PAPEL tomador_papel,
       EMP.RAZAO_SOCIAL emitente_razao_social, EMP.CIDADE || ' - ' || EMP.UF emitente_cidade,
       DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE, 2, C.RECEBEDOR_ID_ENTIDADE,
              3, C.DESTINATARIO_ID_ENTIDADE, 4, C.TOMADOR_ID_ENTIDADE) id_entidade_email,
       NF.ID_NOTA_FISCAL id_nota_fiscal, C.EMITENTE_ID_ENTIDADE emitente_id_entidade,
       CF.SEQUENCIAL_CARTA_FRETE sequencial_carta_frete,
       CASE WHEN EXISTS (SELECT 1 FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO E
                          WHERE E.ID_CTE_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE) THEN 1 ELSE 0 END impressa,
       NVL(CAT.DOCUMENTO_MANUAL, 0) documento_manual,
       NVL(CAT.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) documento_emitido_fora_sistema,
       NULL linha_digitavel, NVL(C.CTE_IMPORTADO_TERCEIRO, 0) cte_importado_terceiro, C.ARQUIVO_CTE arquivo_cte,
       C.CODIGO_EMPRESA codigo_empresa
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  JOIN KARVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  LEFT JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL
  LEFT JOIN KARVO_FIS.CTE_CARTA_FRETE CF ON CF.ID_CTE = C.ID_CTE
  LEFT JOIN KARVO_VEN.ENTIDADE DEST ON DEST.ID_ENTIDADE = C.DESTINATARIO_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE TOM ON TOM.ID_ENTIDADE = C.TOMADOR_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE REC ON REC.ID_ENTIDADE = C.RECEBEDOR_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE EXP ON EXP.ID_ENTIDADE = C.EXPEDIDOR_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE REM ON REM.ID_ENTIDADE = C.REMETENTE_ID_ENTIDADE
 WHERE C.ID_CTE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1))";

}  // namespace

// id_entidade_email picks the party that pays by TOMADOR_PAPEL: 0 sender, 1 dispatcher, 2
// receiver, 3 addressee, 4 the separate payer; another value gives null. With 3 and addressee 77
// the result is 77. The freight letter is an outer join, so a CT-e without one stays, with
// impressa 0, and one with two letters gives two rows. marcacaoCTeAlterada reads especie and
// documento_emitido_fora_sistema from this result to set the buttons, so those aliases have to
// stay.
QString sqlCTeSelecionado() { return QString::fromUtf8(kCTeSelecionado); }

namespace {

// The names have to match result columns of sqlCTeAvulso. SITUACAO_NOTA is the description;
// SITUACAO in that query is the bare code, which this grid does not show.
const fw::GridColumn kColunasCTe[] = {
    {"SEL", {""}, 24},
    {"MODELO", {"Mod"}, 36},
    {"ESPECIE", {"Esp"}, 40},
    {"SERIE", {"Série"}, 40},
    {"NUMERO_DOCUMENTO", {"Documento"}, 70},
    {"SITUACAO_NOTA", {"Situação"}, 110},
    {"MODO", {"Modo"}, 120},
    {"DESCRICAO_TIPO_CTE", {"Tipo Cte"}, 90},
    {"NUMERO_AVERBACAO", {"Averbação"}, 110},
    {"SITUACAO_AVERBACAO", {"Sit"}, 40},
    {"ID_ENTIDADE_DEST", {"Destinatário"}, 70},
    {"NOME_DEST", {"Razão Social"}, 200},
    {"DATA_EMISSAO", {"Emissão"}, 80},
    {"VALOR_PREST_SERVICO_TOTAL", {"Valor Total"}, 90},
    {"USUARIO_CRIACAO", {"Usuário Criação"}, 90},
    {"ID_CTE", {"ID"}, 60},
    {"CHAVE_ACESSO", {"Chave Acesso"}, 290},
};

// Here SITUACAO is already the description, unlike in the CT-e list, and the "Destinatário" and
// "Razão Social" headings show the receiver, not the addressee. The query writes its aliases in
// lower case; Oracle folds unquoted names to upper case, which is how they appear here.
const fw::GridColumn kColunasViagem[] = {
    {"SEL", {""}, 24},
    {"MODELO", {"Mod"}, 36},
    {"ESPECIE", {"Esp"}, 40},
    {"SERIE", {"Série"}, 40},
    {"NUMERO_DOCUMENTO", {"Documento"}, 70},
    {"ID_CTE_VIAGEM", {"Viagem"}, 60},
    {"SITUACAO", {"Situação"}, 110},
    {"MODO", {"Modo"}, 120},
    {"CATEGORIA", {"Cat"}, 110},
    {"NUMERO_AVERBACAO", {"Averbação"}, 110},
    {"SITUACAO_AVERBACAO", {"Sit"}, 40},
    {"ID_ENTIDADE_RECEBEDOR", {"Destinatário"}, 70},
    {"NOME_RECEBEDOR", {"Razão Social"}, 200},
    {"DATA_EMISSAO", {"Emissão"}, 80},
    {"VALOR_PRESTACAO_SERVICO_TOTAL", {"Valor Total"}, 90},
    {"USUARIO_CRIACAO", {"Usuário Criação"}, 90},
    {"ID_CTE", {"ID"}, 60},
    {"CHAVE_ACESSO", {"Chave Acesso"}, 290},
};

}  // namespace

// The span points into a static array, so it stays valid for the whole run and nothing is copied.
std::span<const fw::GridColumn> colunasCTe() { return kColunasCTe; }
std::span<const fw::GridColumn> colunasViagem() { return kColunasViagem; }

}  // namespace edoc
