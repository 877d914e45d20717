#include "edoc/nfse/records/nfse.h"

#include <hostdb/hostdb.h>

namespace edoc::nfse {

namespace {

const fw::GridColumn kColunasNFSe[] = {
    {"SEL", {""}, 24},
    {"MODELO", {"Mod"}, 36},
    {"ESPECIE", {"Esp"}, 40},
    {"SERIE", {"Série"}, 40},
    {"NUMERO_DOCUMENTO", {"Documento"}, 80},
    {"SITUACAO_NOTA", {"Situação"}, 135},
    {"MODO", {"Modo"}, 90},
    {"CODIGO_ENTIDADE_DEST", {"Destinatário"}, 80},
    {"NOME_DEST", {"Razão Social"}, 220},
    {"DATA_EMISSAO", {"Emissão"}, 90},
    {"VALOR_TOTAL", {"Valor Total"}, 90},
    {"CRIACAO", {"Usuário Criação"}, 150},
    {"ID_NOTA_FISCAL", {"ID"}, 60},
    {"CHAVE_ACESSO", {"Chave Acesso"}, 290},
};

}  // namespace

bool layoutQuarvel(const QString& cidade) { return cidade.toUpper() == QLatin1String("QUARVEL"); }

QString sqlNFSe() {
    return QStringLiteral(R"(/*9038*/
SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,
       NVL(MD.CODIGO, MC.CODIGO) MODELO,
       N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.CATEGORIA, N.ID_ENTIDADE_DEST, N.DEST_NOME NOME_DEST,
       N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.VALOR_TOTAL, N.ID_NOTA_FISCAL, N.CHAVE_ACESSO_NFE CHAVE_ACESSO,
       N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, N.USUARIO_CRIACAO,
       SUBSTR(KARVO_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(KARVO_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,
       ED.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST,
       N.USUARIO_CRIACAO || ' ' || TO_CHAR(N.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO,
       S.SEQUENCIAL_NOTA_SAIDA,
       (SELECT MIN(T.SEQUENCIAL_TITULO_RECEBER) FROM KARVO_FIN.TITULO_RECEBER T
         WHERE T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_TITULO_RECEBER,
       CAST(NULL AS VARCHAR2(60)) LINHA_DIGITAVEL
  FROM KARVO_MAT.NOTA_SAIDA S, KARVO_NFE.NOTA_FISCAL N, KARVO_VEN.CATEGORIA_PEDIDO CP, KARVO_VEN.ENTIDADE ED,
       KARVO_FIS.MODELO_DOCUMENTO_EFD MD, KARVO_FIS.MODELO_DOCUMENTO_EFD MC
 WHERE N.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = :id_nota_fiscal)
   AND S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = S.SEQUENCIAL_CATEGORIA_PEDIDO
   AND ED.ID_ENTIDADE(+) = N.ID_ENTIDADE_DEST
   AND MD.CODIGO_MODELO(+) = N.CODIGO_MODELO
   AND MC.CODIGO_MODELO(+) = CP.CODIGO_MODELO_DOCUMENTO
 ORDER BY N.ESPECIE, N.SERIE, S.NOTA_SAIDA)");
}

std::span<const fw::GridColumn> colunasNFSe() { return kColunasNFSe; }

std::vector<NFSeSelecionada> lerSelecao(hostdb::Session& s) {
    auto q = s.prepare(QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.SITUACAO, NF.DEST_NOME, NF.ID_ENTIDADE_DEST"
        "  FROM KARVO_NFE.NOTA_FISCAL NF"
        " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1)"
        " ORDER BY NF.DATA_CRIACAO, NF.SERIE, NF.ESPECIE, NF.NUMERO_DOCUMENTO"));
    q->execute();
    std::vector<NFSeSelecionada> r;
    while (q->next())
        r.push_back({q->value(0).toDouble(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                     q->value(4).toString(), q->value(5).toDouble()});
    return r;
}

}  // namespace edoc::nfse
