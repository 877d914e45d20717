/*
 * Prints or previews freight letters and fuelling orders for the CT-e chosen in the console. The
 * chosen ids go into the CLAUSULA_IN table under key 5 or 6, the queries are reopened to read
 * them, and report pipelines feed their rows to two layouts built once in the constructor. Before
 * a letter prints, its texts and header are set from its CIOT number. Issued letters are recorded
 * once per run, inside a transaction, while drafts carry the "Sem Valor" mark and leave no record.
 * Entry notes are generated from the letter queries as the last print run left them.
 */
#include "shipments/freight_letters/carta_frete.h"

#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/services.h>

#include <QSet>

namespace edoc {

namespace {

// One select for both letter queries: `chave` picks the never printed (6) or
// printed before (5) CT-e of key 1.
const char* const kCartaFrete = R"(/*PRG# 9060*/
SELECT CF.SEQUENCIAL_CARTA_FRETE sequencial_carta_frete,
       TO_NUMBER(LPAD(TO_CHAR(C.SERIE) || TO_CHAR(C.NUMERO_DOCUMENTO), 13, '0')) numero_carta_frete,
       NVL(CF.TOTAL_SUBCONTRATACAO, 0) total_subcontratacao, CF.VALOR_SUBCONTRATACAO valor_combinado,
       CF.QUANTIDADE_ENTREGUE quantidade_entregue, CF.PERCENTUAL_TOLERANCIA percentual_tolerancia,
       CF.TIPO_TOLERANCIA tipo_tolerancia, NVL(CF.OUTROS_DESCONTOS, 0) outros_descontos,
       C.ID_CTE id_cte, C.SERIE serie, C.NUMERO_DOCUMENTO numero_documento, C.CHAVE_ACESSO chave_acesso,
       C.DATA_EMISSAO data_emissao, C.EMITENTE_ID_ENTIDADE emitente_id_entidade,
       EMP.RAZAO_SOCIAL emitente_razao_social, EMP.NOME_FANTASIA emitente_nome_fantasia, EMP.CGC emitente_cnpj,
       EMP.INSCRICAO_ESTADUAL emitente_inscricao_estadual, EMP.ENDERECO emitente_logradouro,
       EMP.NUMERO emitente_numero, EMP.ENDERECO || ' - ' || EMP.NUMERO emitente_logradouro_completo,
       EMP.CEP emitente_cep, EMP.CIDADE emitente_cidade, EMP.UF emitente_uf,
       EMP.CEP || ' - ' || EMP.CIDADE || ' - ' || EMP.NUMERO emitente_cep_completo,
       C.PRODUTO_PREDOMINANTE produto_predominante, C.VALOR_TOTAL_CARGA valor_total_carga,
       NVL(C.VALOR_PREST_SERVICO_TOTAL, 0) valor_prestacao_servico_total,
       NVL(EXP.NOME, REM.NOME) || ' - ' || NVL(EXP.ENDERECO, REM.ENDERECO) expedidor,
       NVL(REC.NOME, DEST.NOME) || ' - ' || NVL(REC.ENDERECO, DEST.ENDERECO) recebedor,
       NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0) subcontratado_adiantamento,
       C.TOMADOR_PAPEL tomador_papel, TOM.NOME tomador_nome,
       DECODE(C.TOMADOR_PAPEL, 4, TOM.NOME, TOM.NOME) tomador_nome_fantasia, TOM.CPF_CNPJ tomador_cnpj,
       TOM.RG_INSCRICAO tomador_inscricao_estadual, TOM.ENDERECO tomador_logradouro, TOM.NUMERO tomador_numero,
       TOM.ENDERECO || ' - ' || TOM.NUMERO tomador_logradouro_completo,
       VP.ID_CTE_VIAGEM id_cte_viagem, VP.REGISTRO_CIOT registro_ciot, NVL(VP.VALOR_SEGURO, 0) valor_seguro,
       NVL(VP.VALOR_PEDAGIO, 0) valor_pedagio, NVL(VP.VALOR_INSS, 0) valor_INSS,
       NVL(VP.VALOR_SISTSENAT, 0) valor_SistSenat, NVL(VP.VALOR_IRRF, 0) valor_IRRF,
       NVL(ME.NOME, M.NOME) motorista_nome, NVL(M.CPF, ME.CPF_CNPJ) motorista_cpf, ME.RG_INSCRICAO motorista_rg,
       ME.FONE motorista_fone, ME.CIDADE motorista_cidade, ME.UF motorista_uf, M.CNH motorista_cnh,
       M.VALIDADE_CNH motorista_validade_cnh, M.NUMERO_PIS motorista_pis,
       SUB.ID_ENTIDADE subcontratado_id_entidade, SUB.NOME subcontratado_nome, SUB.ENDERECO subcontratado_endereco,
       SUB.CIDADE subcontratado_cidade, SUB.UF subcontratado_uf, SUB.FONE subcontratado_fone,
       SUB.CPF_CNPJ subcontratado_cpf_cnpj, SUB.RG_INSCRICAO subcontratado_rg_inscricao,
       0 subcontratado_frota_propria,
       CASE WHEN G.ID_CTE_CARGA IS NOT NULL THEN TO_CHAR(G.QUANTIDADE) || ' ' || G.TIPO_MEDIDA END quantidade,
       (SELECT LISTAGG(NVL(D.NUMERO, SUBSTR(D.NFE_CHAVE_ACESSO, 26, 9)), ',') WITHIN GROUP (ORDER BY D.ID_CTE_DOCUMENTO)
          FROM KARVO_FIS.CTE_DOCUMENTO D WHERE D.ID_CTE = C.ID_CTE) nota_fiscal,
       (SELECT MAX(FE.NOME) FROM KARVO_RH.FUNCIONARIO F, KARVO_VEN.ENTIDADE FE
         WHERE UPPER(F.USERNAME) = TRIM(USER) AND FE.ID_ENTIDADE = F.ID_ENTIDADE) funcinario,
       V.CODIGO_VEICULO codigo_veiculo1, NVL(B1.MARCA, SUBSTR(EQ1.DESCRICAO_EQUIPAMENTO, 1, 30)) marca_veiculo1,
       EQ1.PLACA placa_veiculo1, EQ1.CIDADE_PLACA cidade_placa_veiculo1, EQ1.UF_PLACA uf_placa_veiculo1,
       V.CODIGO_VEICULO_2 codigo_veiculo2, NVL(B2.MARCA, SUBSTR(EQ2.DESCRICAO_EQUIPAMENTO, 1, 30)) marca_veiculo2,
       EQ2.PLACA placa_veiculo2, EQ2.CIDADE_PLACA cidade_placa_veiculo2, EQ2.UF_PLACA uf_placa_veiculo2,
       V.CODIGO_VEICULO_3 codigo_veiculo3, NVL(B3.MARCA, SUBSTR(EQ3.DESCRICAO_EQUIPAMENTO, 1, 30)) marca_veiculo3,
       EQ3.PLACA placa_veiculo3, EQ3.CIDADE_PLACA cidade_placa_veiculo3, EQ3.UF_PLACA uf_placa_veiculo3,
       V.CODIGO_VEICULO_4 codigo_veiculo4, NVL(B4.MARCA, SUBSTR(EQ4.DESCRICAO_EQUIPAMENTO, 1, 30)) marca_veiculo4,
       EQ4.PLACA placa_veiculo4, EQ4.CIDADE_PLACA cidade_placa_veiculo4, EQ4.UF_PLACA uf_placa_veiculo4,
       ROUND(NVL(CF.TOTAL_SUBCONTRATACAO, 0) - NVL(VP.VALOR_INSS, 0) - NVL(VP.VALOR_SISTSENAT, 0)
             - NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0) - NVL(VP.VALOR_PEDAGIO, 0) - NVL(VP.VALOR_IRRF, 0)
             - NVL(VP.VALOR_SEGURO, 0), 2) saldo_receber
  FROM KARVO_FIS.CTE_CARTA_FRETE CF
  JOIN KARVO_FIS.CTE C ON C.ID_CTE = CF.ID_CTE
  JOIN KARVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN KARVO_FIS.CTE_VIAGEM_PEDIDO VP
         ON VP.ID_CTE_VIAGEM_PEDIDO = NVL(C.ID_CTE_VIAGEM_PEDIDO, (SELECT MIN(X.ID_CTE_VIAGEM_PEDIDO)
                                                                     FROM KARVO_FIS.CTE_VIAGEM_PEDIDO X
                                                                    WHERE X.ID_CTE = C.ID_CTE))
  LEFT JOIN KARVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
  LEFT JOIN KARVO_FRO.EQUIPAMENTO EQ1 ON EQ1.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO
  LEFT JOIN KARVO_FIS.BEM B1 ON B1.ID_BEM = EQ1.ID_BEM
  LEFT JOIN KARVO_FRO.EQUIPAMENTO EQ2 ON EQ2.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO_2
  LEFT JOIN KARVO_FIS.BEM B2 ON B2.ID_BEM = EQ2.ID_BEM
  LEFT JOIN KARVO_FRO.EQUIPAMENTO EQ3 ON EQ3.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO_3
  LEFT JOIN KARVO_FIS.BEM B3 ON B3.ID_BEM = EQ3.ID_BEM
  LEFT JOIN KARVO_FRO.EQUIPAMENTO EQ4 ON EQ4.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO_4
  LEFT JOIN KARVO_FIS.BEM B4 ON B4.ID_BEM = EQ4.ID_BEM
  LEFT JOIN KARVO_FIS.CTE_MOTORISTA M ON M.ID_CTE = C.ID_CTE
  LEFT JOIN KARVO_RH.FUNCIONARIO MF ON MF.CODIGO_FUNCIONARIO = M.CODIGO_FUNCIONARIO
  LEFT JOIN KARVO_VEN.ENTIDADE ME ON ME.ID_ENTIDADE = MF.ID_ENTIDADE
  LEFT JOIN KARVO_FIS.CTE_CARGA G ON G.ID_CTE = C.ID_CTE
  LEFT JOIN KARVO_VEN.ENTIDADE SUB ON SUB.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE REM ON REM.ID_ENTIDADE = C.REMETENTE_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE EXP ON EXP.ID_ENTIDADE = C.EXPEDIDOR_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE REC ON REC.ID_ENTIDADE = C.RECEBEDOR_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE DEST ON DEST.ID_ENTIDADE = C.DESTINATARIO_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE TOM
         ON TOM.ID_ENTIDADE = DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE,
                                     2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE, C.TOMADOR_ID_ENTIDADE)
 WHERE C.ID_CTE IN (SELECT K.NUMERO FROM KARVO.CLAUSULA_IN K WHERE K.CHAVE = 1)
   AND C.ID_CTE IN (SELECT K.NUMERO FROM KARVO.CLAUSULA_IN K WHERE K.CHAVE = %1)
   AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.EMPRESA FP
                    WHERE SUB.CPF_CNPJ IS NOT NULL AND KARVO.SO_NUMERO(FP.CGC) = KARVO.SO_NUMERO(SUB.CPF_CNPJ))
 ORDER BY C.SERIE, C.NUMERO_DOCUMENTO, CF.SEQUENCIAL_CARTA_FRETE, M.ID_CTE_MOTORISTA, G.ID_CTE_CARGA)";

// Fuelling orders of the trips whose CT-e are under key 5, leaving out cancelled orders, orders
// that already have an entry note and CT-e of a manual category. The join to the trip's CT-e
// repeats an order for each of them, so DISTINCT folds the repeats. The row number is taken
// outside that subselect, because inside it would make every row different. PAG_PAR_IMPAR is 1 for
// the first order, 0 for the second, 1 for the third. The driver is the trip's one with the lowest
// id.
const char* const kViagemAbastecimento = R"(/*PRG# 9061*/
SELECT X.*, MOD(ROW_NUMBER() OVER (ORDER BY X.CODIGO_ORDEM_ABASTECIMENTO, X.ID_CTE_VIAGEM_ABASTECIMENTO), 2)
           PAG_PAR_IMPAR
  FROM (SELECT DISTINCT A.ID_CTE_VIAGEM_ABASTECIMENTO, A.CODIGO_ORDEM_ABASTECIMENTO, V.ID_CTE_VIAGEM,
               E.NOME NOME_EMITENTE,
               'CNPJ: ' || KARVO.FORMATA_CNPJ(E.CPF_CNPJ) || ' ' || 'Insc. Estadual: ' ||
                   KARVO.FORMATA_RG_INSCRICAO(E.RG_INSCRICAO, E.TIPO_ENTIDADE, E.UF) P_CNPJ_INSCRICAO_EMITENTE,
               E.ENDERECO || CASE WHEN E.NUMERO IS NOT NULL THEN ', ' || E.NUMERO END || ', ' || E.BAIRRO || ', ' ||
                   E.CIDADE || ' - ' || E.UF || '.' P_ENDERECO_EMITENTE,
               'Fone: ' || E.FONE P_FONE_EMITENTE,
               FE.NOME NOME_FORNECEDOR, FE.CIDADE || ' - ' || FE.UF CIDADE_UF_FORNECEDOR,
               EQ.PLACA NUMERO_PLACA, MAT.NOME COMBUSTIVEL,
               ME.NOME NOME_MOTORISTA, KARVO.FORMATA_CPF(ME.CPF_CNPJ) CPF_MOTORISTA,
               CASE WHEN ME.CPF_CNPJ IS NOT NULL THEN 'CPF: ' || KARVO.FORMATA_CPF(ME.CPF_CNPJ) END DESC_CPF_MOTORISTA,
               CASE WHEN ME.NOME IS NOT NULL THEN 'Motorista: ' || ME.NOME END DESC_NOME_MOTORISTA,
               GER.NOME NOME_GERENTE,
               CASE WHEN NVL(A.COMPLETAR_TANQUE, 0) = 1 THEN 'COMPLETAR O TANQUE'
                    ELSE TO_CHAR(A.LITROS) || ' LITROS' END QUANTIDADE,
               SYSDATE DATA
          FROM KARVO_FIS.CTE_VIAGEM_ABASTECIMENTO A
          JOIN KARVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM
          JOIN KARVO_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM
          JOIN KARVO_FIS.CTE C ON C.ID_CTE = VP.ID_CTE
          JOIN KARVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
          JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = V.ID_EMITENTE
          LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR
          LEFT JOIN KARVO_VEN.ENTIDADE FE ON FE.ID_ENTIDADE = F.ID_ENTIDADE
          LEFT JOIN KARVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO
          LEFT JOIN KARVO_FIS.BEM B ON B.ID_BEM = EQ.ID_BEM
          LEFT JOIN KARVO_MAT.MATERIAL MAT ON MAT.CODIGO_MATERIAL = EQ.CODIGO_MATERIAL_COMBUSTIVEL
          LEFT JOIN KARVO_FIS.CTE_VIAGEM_MOTORISTA VM
                 ON VM.ID_CTE_VIAGEM_MOTORISTA = (SELECT MIN(Y.ID_CTE_VIAGEM_MOTORISTA) FROM KARVO_FIS.CTE_VIAGEM_MOTORISTA Y
                                                   WHERE Y.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM)
          LEFT JOIN KARVO_RH.FUNCIONARIO MF ON MF.CODIGO_FUNCIONARIO = VM.CODIGO_FUNCIONARIO
          LEFT JOIN KARVO_VEN.ENTIDADE ME ON ME.ID_ENTIDADE = MF.ID_ENTIDADE
          LEFT JOIN KARVO_VEN.ENTIDADE GER ON GER.ID_ENTIDADE = A.ID_ENTIDADE_GERENTE
         WHERE VP.ID_CTE IN (SELECT K.NUMERO FROM KARVO.CLAUSULA_IN K WHERE K.CHAVE = 5)
           AND NVL(CAT.DOCUMENTO_MANUAL, 0) = 0
           AND A.DATA_CANCELAMENTO IS NULL AND A.USUARIO_CANCELAMENTO IS NULL
           AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL) X
 ORDER BY X.CODIGO_ORDEM_ABASTECIMENTO, X.ID_CTE_VIAGEM_ABASTECIMENTO)";

// The owner given to the query is the CartaFrete object, so callers keep plain pointers and do not
// delete them. The query comes back closed: its SQL reads the CLAUSULA_IN lists, which are filled
// only when a run starts.
TQuery* consulta(QObject* owner, const char* nome, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

// Accepts a null or closed query and answers false. The order of the tests matters, since IsEmpty
// is asked only of an open query.
bool comLinhas(TQuery* q) { return q && q->Active() && !q->IsEmpty(); }

// The box is 3.4 high whatever the font, so callers with larger type raise the height through the
// returned reference. An empty name is for labels that nothing looks up later.
report::Element& rotulo(report::Band& b, const QString& nome, double x, double y, double w, const QString& t,
                        double pontos = 6, bool negrito = false) {
    report::Element& e = b.addLabel(nome, QRectF(x, y, w, 3.4), t);
    e.font.setPointSizeF(pontos);
    e.font.setBold(negrito);
    return e;
}

// The text comes from field `f` of the document's pipeline when a row is printed, not when the
// layout is built. An empty format adds no number or date pattern.
report::Element& campo(report::Band& b, const QString& nome, double x, double y, double w, const QString& f,
                       const QString& formato = {}, double pontos = 6.5, bool negrito = false) {
    report::Element& e = b.addField(nome, QRectF(x, y, w, 3.4), f, formato);
    e.font.setPointSizeF(pontos);
    e.font.setBold(negrito);
    return e;
}

// The copies of a page: element names take the copy's suffix ("", "1", "2").
// A label, the field it names and the field's format.
struct LinhaRotulada {
    // Holds UTF-8, as some labels have accents, and must be read with fromUtf8. The other two
    // members are plain ASCII and are read as Latin-1.
    const char* rotulo;
    // Empty where the label stands alone, as in "( - ) Falta Mercadorias Kg". The composition
    // table tests for this before adding a field.
    const char* campo;
    const char* formato;
};

// The copy number 0 to 2 indexes this array and the two below, so the three must keep the same
// length and order. The memo names do not follow the suffixes: copy 0 has ppMemo3, copy 1 ppMemo1
// and copy 2 ppMemo2.
const char* const kCopias[] = {"", "1", "2"};
// The warning box and the "Sem Valor" mark of each copy.
const char* const kMemos[] = {"ppMemo3", "ppMemo1", "ppMemo2"};
// Numbered from 1, unlike the suffixes: copy 0 carries pplblSemValor1.
const char* const kSemValor[] = {"pplblSemValor1", "pplblSemValor2", "pplblSemValor3"};
// The issuer block of a copy, label and field.
const char* const kCabecalho[] = {"ppLogoEmpresa",
                                  "EMITENTE_RAZAO_SOCIAL",
                                  "lblEmitenteCNPJ",
                                  "EMITENTE_CNPJ",
                                  "lblEmitenteInscricaoEstadual",
                                  "EMITENTE_INSCRICAO_ESTADUAL",
                                  "lblEmitenteEndereco",
                                  "EMITENTE_LOGRADOURO_COMPLETO",
                                  "lblEmitenteCEP",
                                  "EMITENTE_CEP_COMPLETO"};

// Distance between the tops of two copies: they start at 0, 94.5 and 189 and fill a band of 283.5.
// The content of a copy ends at 86.8 below its top and the dividing line sits at 93.5, so added
// rows have little room.
constexpr double kAlturaCopia = 94.5;
// Width shared by the full-width caption and the dividing lines. The right-hand column ends just
// inside it, at 132 + 65 = 197.
constexpr double kLargura = 197.3;
const QString kMoeda = QStringLiteral("#,0.00");

// Gives "ppLogoEmpresa", "ppLogoEmpresa1" and "ppLogoEmpresa2" for the three copies. Both the
// layout and the print-time code build names here, so a lookup finds what was added.
QString nome(const char* base, const char* copia) { return QLatin1String(base) + QLatin1String(copia); }

// Adds copy `n` with its top at `t`. The copies share one band and therefore one row, so they show
// the same letter and differ only in captions, warning text and names. Named elements can be
// changed at print time, and renaming one here means renaming it in the code that looks it up.
void montarCopia(report::Band& b, int n, double t) {
    const char* s = kCopias[n];
    // Stays empty here; emitir loads the picture before the pages are laid out.
    b.addImage(nome("ppLogoEmpresa", s), QRectF(0, t, 24, 14)).imageMode = report::ImageMode::KeepAspect;
    // This element and the eight after it, with the logo, are the ones listed in kCabecalho. An
    // issuer element missing from that list would stay on the page when the header is hidden.
    campo(b, nome("EMITENTE_RAZAO_SOCIAL", s), 26, t, 104, QStringLiteral("emitente_razao_social"), {}, 8, true);
    rotulo(b, nome("lblEmitenteCNPJ", s), 26, t + 5, 9, QStringLiteral("CNPJ"));
    campo(b, nome("EMITENTE_CNPJ", s), 35, t + 5, 40, QStringLiteral("emitente_cnpj"));
    rotulo(b, nome("lblEmitenteInscricaoEstadual", s), 77, t + 5, 19, QStringLiteral("Inscr. Estadual"));
    campo(b, nome("EMITENTE_INSCRICAO_ESTADUAL", s), 96, t + 5, 34, QStringLiteral("emitente_inscricao_estadual"));
    rotulo(b, nome("lblEmitenteEndereco", s), 26, t + 9.5, 12, QString::fromUtf8("Endereço"));
    campo(b, nome("EMITENTE_LOGRADOURO_COMPLETO", s), 38, t + 9.5, 92, QStringLiteral("emitente_logradouro_completo"));
    rotulo(b, nome("lblEmitenteCEP", s), 26, t + 14, 8, QStringLiteral("CEP"));
    campo(b, nome("EMITENTE_CEP_COMPLETO", s), 34, t + 14, 96, QStringLiteral("emitente_cep_completo"));

    // The text is a starting value: ppCartaFreteBeforePrint replaces it for each letter, depending
    // on the CIOT. The height grows to 5 because the type is 10 points.
    report::Element& titulo = rotulo(b, nome("pplblcontrato", s), 132, t, 65, QStringLiteral("CARTA FRETE"), 10, true);
    titulo.rect.setHeight(5);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    // Second line of the title, filled only for letters with a CIOT number.
    rotulo(b, nome("ppLabel278", s), 132, t + 5, 65, QString(), 7, true).alignment = Qt::AlignHCenter | Qt::AlignTop;
    rotulo(b, QString(), 132, t + 9.5, 8, QString::fromUtf8("Nº"), 7, true);
    // The query joins series and number and turns the result into a number, which loses the
    // leading zeros; the format puts them back. Series 1 with number 123 gives 1123 and prints as
    // 0000000001123.
    campo(b, nome("NUMERO_CARTA_FRETE", s), 140, t + 9.5, 40, QStringLiteral("numero_carta_frete"),
          QStringLiteral("0000000000000"), 7, true);
    report::Element& semValor = rotulo(b, QLatin1String(kSemValor[n]), 132, t + 14, 65, QStringLiteral("Sem Valor"), 11, true);
    semValor.rect.setHeight(5);
    semValor.alignment = Qt::AlignHCenter | Qt::AlignTop;
    semValor.color = Qt::red;
    // Hidden in the layout; mostrarSemValor switches it on for drafts.
    semValor.visible = false;
    // The captions of the second and third copies exist once each, so their names take no suffix.
    if (n == 1) rotulo(b, QStringLiteral("ppLabel153"), 26, t + 17.5, 104, QStringLiteral("ADIANTAMENTO DE FRETE"), 7, true);
    if (n == 2) rotulo(b, QStringLiteral("ppLabel218"), 26, t + 17.5, 104, QStringLiteral("MOTORISTA"), 7, true);

    // From here `y` runs down the copy, and each block starts where the previous one ended.
    // Changing one step moves everything below it, down to the balance line.
    double y = t + 21;
    rotulo(b, QString(), 0, y, 22, QStringLiteral("Cliente Pagador"), 6, true);
    campo(b, QString(), 22, y, 100, QStringLiteral("tomador_nome"));
    rotulo(b, QString(), 124, y, 12, QStringLiteral("CNPJ"));
    campo(b, QString(), 136, y, 61, QStringLiteral("tomador_cnpj"));
    y += 3.8;
    rotulo(b, QString(), 0, y, 22, QString::fromUtf8("Endereço"));
    campo(b, QString(), 22, y, 100, QStringLiteral("tomador_logradouro_completo"));
    rotulo(b, QString(), 124, y, 12, QStringLiteral("Inscr. Est."));
    campo(b, QString(), 136, y, 61, QStringLiteral("tomador_inscricao_estadual"));

    y += 4.4;
    // Here `w` is the width of the whole cell, label included, and `x` its left edge.
    const struct {
        const char* rotulo;
        const char* campo;
        double x, w;
        const char* formato;
    } motorista[] = {{"Motorista", "motorista_nome", 0, 84, ""},   {"CPF", "motorista_cpf", 86, 38, ""},
                     {"Fone", "motorista_fone", 126, 38, ""},     {"CNH", "motorista_cnh", 166, 31, ""},
                     {"RG", "motorista_rg", 0, 54, ""},           {"Cidade", "motorista_cidade", 56, 60, ""},
                     {"Vencimento CNH", "motorista_validade_cnh", 118, 46, "dd/mm/yyyy"},
                     {"UF", "motorista_uf", 166, 31, ""}};
    // The first four cells form the upper row and the other four the lower one. The limit 8 and
    // the split at 4 are tied to the table above and must change with it.
    for (int i = 0; i < 8; ++i) {
        const auto& m = motorista[i];
        const double yy = y + (i < 4 ? 0 : 3.8);
        // Labels of more than six characters get 19, the others 12, and the field takes what is
        // left of the cell. "Motorista" leaves 84 - 19 = 65, while "Cidade", with exactly six,
        // leaves 60 - 12 = 48. The length is measured after decoding, so an accented letter would
        // count as one.
        const double largura = QString::fromUtf8(m.rotulo).size() > 6 ? 19 : 12;
        rotulo(b, QString(), m.x, yy, largura, QString::fromUtf8(m.rotulo));
        campo(b, QString(), m.x + largura, yy, m.w - largura, QLatin1String(m.campo), QLatin1String(m.formato));
    }
    // Clears both rows of the driver block, which are 3.8 apart.
    y += 8.2;
    rotulo(b, QString(), 0, y, 16, QStringLiteral("Chave CT-e"), 6, true);
    campo(b, QString(), 16, y, 110, QStringLiteral("chave_acesso"));

    y += 4.4;
    rotulo(b, QString(), 0, y, kLargura, QString::fromUtf8("M E R C A D O R I A    T R A N S P O R T A D A "), 6.5,
           true)
        .alignment = Qt::AlignHCenter | Qt::AlignTop;
    y += 3.8;
    rotulo(b, QString(), 0, y, 22, QStringLiteral("Natureza Carga"));
    campo(b, QString(), 22, y, 60, QStringLiteral("produto_predominante"));
    rotulo(b, QString(), 84, y, 24, QStringLiteral("Valor Mercadoria"));
    campo(b, QString(), 108, y, 30, QStringLiteral("valor_total_carga"), kMoeda);
    // The query joins amount and unit into one text, and returns null when the CT-e has no cargo
    // row, so the field then prints blank.
    rotulo(b, QString(), 140, y, 22, QString::fromUtf8("Quant kg/ton/m³"));
    campo(b, QString(), 162, y, 35, QStringLiteral("quantidade"));
    y += 3.8;
    rotulo(b, QString(), 0, y, 22, QStringLiteral("Nota Fiscal"));
    // One comma-separated list of the CT-e's documents. Where a document has no number, the query
    // takes characters 26 to 34 of the NF-e access key, which hold the note number, with its
    // leading zeros.
    campo(b, QString(), 22, y, 175, QStringLiteral("nota_fiscal"));
    y += 3.8;
    rotulo(b, QString(), 0, y, 22, QStringLiteral("Local de Coleta"));
    // The query falls back to the sender when the CT-e has no dispatcher, and "recebedor" falls
    // back to the addressee in the same way.
    campo(b, QString(), 22, y, 78, QStringLiteral("expedidor"));
    rotulo(b, QString(), 102, y, 22, QStringLiteral("Local de Entrega"));
    campo(b, QString(), 124, y, 73, QStringLiteral("recebedor"));

    y += 4.4;
    rotulo(b, QString(), 0, y, 22, QString::fromUtf8("Proprietário"), 6, true);
    campo(b, QString(), 22, y, 100, QStringLiteral("subcontratado_nome"));
    rotulo(b, QString(), 124, y, 12, QStringLiteral("CPF/CNPJ"));
    campo(b, QString(), 136, y, 61, QStringLiteral("subcontratado_cpf_cnpj"));
    y += 3.8;
    // Four vehicles side by side, at 0, 49.3, 98.6 and 147.9. The loop number completes the field
    // names, from placa_veiculo1 to placa_veiculo4, so the query must keep those aliases. A trip
    // with fewer vehicles leaves the remaining places blank, as the query uses outer joins.
    for (int v = 1; v <= 4; ++v) {
        const double x = (v - 1) * 49.3;
        rotulo(b, QString(), x, y, 9, QStringLiteral("Placa"));
        campo(b, QString(), x + 9, y, 38, QStringLiteral("placa_veiculo%1").arg(v));
        rotulo(b, QString(), x, y + 3.8, 9, QStringLiteral("Marca"));
        campo(b, QString(), x + 9, y + 3.8, 38, QStringLiteral("marca_veiculo%1").arg(v));
    }

    y += 8.4;
    // The order of the entries sets their place on paper: they fill columns of four from top to
    // bottom, so an entry put in the middle shifts those after it.
    const LinhaRotulada composicao[] = {{"Frete Combinando R$", "valor_combinado", "#,0.00"},
                      {"Peso Chegada", "quantidade_entregue", "#,0.000"},
                      {"Tolerância %", "percentual_tolerancia", "#,0.00"},
                      {"Descontar Quebras", "tipo_tolerancia", ""},
                      {"( - ) Seguro", "valor_seguro", "#,0.00"},
                      {"( - ) Pedagio", "valor_pedagio", "#,0.00"},
                      {"( - ) INSS", "valor_INSS", "#,0.00"},
                      {"( - ) SEST/SENAT", "valor_SistSenat", "#,0.00"},
                      {"( - ) Adiantamento", "subcontratado_adiantamento", "#,0.00"},
                      {"( - ) Falta Mercadorias Kg", "", ""},
                      {"( - ) IRRF", "valor_IRRF", "#,0.00"},
                      {"( - ) Outros", "outros_descontos", "#,0.00"}};
    for (int i = 0; i < 12; ++i) {
        // The integer division picks the column and the remainder the row. Entry 5, "( - )
        // Pedagio", goes to column 1, row 1: x = 44 and 3.4 below the block's top.
        const double x = (i / 4) * 44, yy = y + (i % 4) * 3.4;
        rotulo(b, QString(), x, yy, 28, QString::fromUtf8(composicao[i].rotulo));
        // Without a field name only the label is printed, and the amount stays blank on paper.
        if (*composicao[i].campo)
            campo(b, QString(), x + 28, yy, 15, QLatin1String(composicao[i].campo), QLatin1String(composicao[i].formato))
                .alignment = Qt::AlignRight | Qt::AlignTop;
    }
    // Sits in the third column (2 * 44 = 88), one row below its fourth entry (4 * 3.4 = 13.6). The
    // query has already done the sum: a total of 1000.00 less INSS 11.00, SEST/SENAT 2.50, advance
    // 300.00, toll 50.00 and insurance 10.00 leaves 626.50. Missing amounts count as zero and the
    // result is rounded to two decimals.
    rotulo(b, QString(), 88, y + 13.6, 28, QStringLiteral("Saldo a Receber"), 6.5, true);
    campo(b, nome("SALDO_RECEBER", s), 116, y + 13.6, 15, QStringLiteral("saldo_receber"), kMoeda, 6.5, true).alignment =
        Qt::AlignRight | Qt::AlignTop;

    // Left without text here, since the warning depends on the letter and on the copy.
    report::Element& memo = b.addMemo(QLatin1String(kMemos[n]), QRectF(133, y - 0.5, 64, 15));
    memo.font.setPointSizeF(5);
    memo.font.setBold(true);
    memo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    // Frame around the warning, starting one unit to its left and half a unit above it.
    b.addShape(QString(), QRectF(132, y - 1, 65, 16));
    // Separates this copy from the next, so the last one has no line.
    if (n < 2) b.addLine(QString(), QRectF(0, t + kAlturaCopia - 1, kLargura, 0), report::LineKind::Top).penWidth = 0.1;
}

}  // namespace

// The key replaces the single %1 of the text. Any other percent sign followed by a digit added to
// that SQL would be taken as a place mark too. The SQL also asks for the CT-e to be under key 1,
// which must be filled before the query opens, as this code clears and fills only 5 and 6. Letters
// whose subcontractor has the CNPJ of one of the companies in EMPRESA are left out.
QString sqlCartaFrete(int chave) { return QString::fromUtf8(kCartaFrete).arg(chave); }
QString sqlViagemAbastecimento() { return QString::fromUtf8(kViagemAbastecimento); }

// Builds from the bottom up: queries, then the pipelines that hold references to them, then the
// layouts that take the pipelines. The queries stay closed until a run. The `console` argument has
// been moved from, so the body must use console_.
CartaFrete::CartaFrete(ConsoleCartaFrete console, QObject* owner) : QObject(owner), console_(std::move(console)) {
    // Key 6 holds the CT-e with letters not yet printed and key 5 those printed before;
    // imprimeCartaFrete fills both.
    Q_CartaFrete = consulta(this, "Q_CartaFrete", sqlCartaFrete(6));
    Q_CartaFreteImpressa = consulta(this, "Q_CartaFreteImpressa", sqlCartaFrete(5));
    DS_CartaFrete = new TDataSource(this);
    DS_CartaFrete->setObjectName(QStringLiteral("DS_CartaFrete"));
    DS_CartaFrete->setDataSet(Q_CartaFrete);
    dsCartaFreteImpressa = new TDataSource(this);
    dsCartaFreteImpressa->setObjectName(QStringLiteral("dsCartaFreteImpressa"));
    dsCartaFreteImpressa->setDataSet(Q_CartaFreteImpressa);
    // Used to append print records. Its rows are never shown or searched here, so it matters
    // little which letter it was opened for.
    qryImpressaocartaFrete = consulta(
        this, "qryImpressaocartaFrete",
        QStringLiteral("SELECT /*PRG# 9062*/ E.ID_CTE_CARTA_FRETE_EMISSAO, E.ID_CTE_CARTA_FRETE, E.USUARIO, E.DATA\n"
                       "  FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO E\n"
                       " WHERE E.ID_CTE_CARTA_FRETE = :sequencial_carta_frete"));
    // Makes Post keep the row in memory until ApplyUpdates sends it through the update object
    // below. The AfterPost handler does that at once.
    qryImpressaocartaFrete->setCachedUpdates(true);
    updImpressaoCartaFrete = new TUpdateSQL(this);
    updImpressaoCartaFrete->setObjectName(QStringLiteral("updImpressaoCartaFrete"));
    updImpressaoCartaFrete->InsertSQL().setText(QStringLiteral(
        "INSERT INTO KARVO_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA)\n"
        "VALUES (:ID_CTE_CARTA_FRETE_EMISSAO, :ID_CTE_CARTA_FRETE, :USUARIO, :DATA)"));
    // The OLD_ parameters carry the values from before an edit, so the row is still found if its
    // key fields were changed.
    updImpressaoCartaFrete->ModifySQL().setText(QStringLiteral(
        "UPDATE KARVO_FIS.CTE_CARTA_FRETE_EMISSAO SET USUARIO = :USUARIO, DATA = :DATA\n"
        " WHERE ID_CTE_CARTA_FRETE_EMISSAO = :OLD_ID_CTE_CARTA_FRETE_EMISSAO\n"
        "   AND ID_CTE_CARTA_FRETE = :OLD_ID_CTE_CARTA_FRETE"));
    updImpressaoCartaFrete->DeleteSQL().setText(QStringLiteral(
        "DELETE FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE_EMISSAO = :OLD_ID_CTE_CARTA_FRETE_EMISSAO"));
    qryImpressaocartaFrete->setUpdateObject(updImpressaoCartaFrete);
    // These two handlers complete the record: the first fills user and date on insert, the second
    // writes the row after Post.
    qryImpressaocartaFrete->AfterInsert = [this](TDataSet*) { qryImpressaocartaFreteAfterInsert(); };
    qryImpressaocartaFrete->AfterPost = [this](TDataSet*) { qryImpressaocartaFreteAfterPost(); };
    Q_CTE_Viagem_Abastecimento = consulta(this, "Q_CTE_Viagem_Abastecimento", sqlViagemAbastecimento());
    // Counts the entries of the current database user; zero means that the user may reprint only
    // as a draft.
    Q_UsuarioSegundaVia = consulta(this, "Q_UsuarioSegundaVia",
                                   QStringLiteral("SELECT /*PRG# 9063*/ COUNT(*) QTDE FROM KARVO_FIS.PARAMETROS_USUARIO_2VIA P\n"
                                                  " WHERE P.USUARIO = TRIM(USER)"));
    // The pipelines are members and go away before the queries, which are released later with this
    // object's children, so the references they hold stay valid.
    pipelineNovas_ = std::make_unique<report::DataSetPipeline>(*Q_CartaFrete);
    pipelineImpressas_ = std::make_unique<report::DataSetPipeline>(*Q_CartaFreteImpressa);
    pipelineAbastecimento_ = std::make_unique<report::DataSetPipeline>(*Q_CTE_Viagem_Abastecimento);
    montarCartaFrete();
    montarAbastecimento();
}

CartaFrete::~CartaFrete() = default;

void CartaFrete::montarCartaFrete() {
    report::Document& d = ppCartaFrete;
    d.title = QStringLiteral("Carta Frete");
    d.page.leftMargin = d.page.rightMargin = d.page.topMargin = d.page.bottomMargin = 6.35;
    // Only a default: emitir chooses the pipeline again for every run.
    d.setPipeline(pipelineNovas_.get());
    report::Band& b = d.detail();
    b.name = QStringLiteral("ppDetailBand1");
    // The three copies make one detail band, so a letter is laid out as a whole.
    b.height = 3 * kAlturaCopia;
    for (int n = 0; n < 3; ++n) montarCopia(b, n, n * kAlturaCopia);
    // Every letter decides its own texts and header.
    b.beforePrint = [this](report::Band&) { ppCartaFreteBeforePrint(); };
}

// Builds the fuelling order, one band per order, 138 high with the dividing line at 136. Rows are
// placed with a running `y`, as in the letter.
void CartaFrete::montarAbastecimento() {
    report::Document& d = ppRViagemAbastecimento;
    d.title = QStringLiteral("Ordem de Abastecimento");
    d.setPipeline(pipelineAbastecimento_.get());
    report::Band& b = d.detail();
    b.name = QStringLiteral("ppDetailBand12");
    b.height = 138;
    b.addImage(QStringLiteral("ppImageLogo"), QRectF(0, 0, 34, 17)).imageMode = report::ImageMode::KeepAspect;
    campo(b, QStringLiteral("NOME_EMITENTE"), 38, 0, 150, QStringLiteral("NOME_EMITENTE"), {}, 10, true).rect.setHeight(5);
    campo(b, QStringLiteral("P_ENDERECO_EMITENTE"), 38, 5.5, 150, QStringLiteral("P_ENDERECO_EMITENTE"), {}, 8);
    campo(b, QStringLiteral("P_CNPJ_INSCRICAO_EMITENTE"), 38, 9.5, 150, QStringLiteral("P_CNPJ_INSCRICAO_EMITENTE"), {}, 8);
    campo(b, QStringLiteral("P_FONE_EMITENTE"), 38, 13.5, 150, QStringLiteral("P_FONE_EMITENTE"), {}, 8);
    report::Element& titulo =
        rotulo(b, QStringLiteral("ppLabelTitulo"), 0, 21, 190, QStringLiteral("ORDEM DE ABASTECIMENTO"), 13, true);
    titulo.rect.setHeight(7);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    rotulo(b, QString(), 140, 30, 10, QString::fromUtf8("Nº"), 10, true).rect.setHeight(5);
    campo(b, QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"), 150, 30, 40, QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"), {},
          10, true)
        .rect.setHeight(5);
    // In the date format "nn" stands for minutes, because "mm" is the month. The field name also
    // becomes the element name.
    const LinhaRotulada linhas[] = {{"DATA:", "DATA", "dd/mm/yyyy hh:nn"},
                  {"POSTO:", "NOME_FORNECEDOR", ""},
                  {"LOCAL:", "CIDADE_UF_FORNECEDOR", ""},
                  {"PLACAS:", "NUMERO_PLACA", ""},
                  {"MOTORISTA:", "NOME_MOTORISTA", ""},
                  {"QUANTIDADE:", "QUANTIDADE", ""},
                  {"COMBUSTÍVEL:", "COMBUSTIVEL", ""},
                  {"CPF:", "CPF_MOTORISTA", ""}};
    // Eight rows of 6.5 take `y` from 38 to 90, where the remarks start; the signatures follow at
    // 110 and end above the dividing line at 136.
    double y = 38;
    for (const auto& l : linhas) {
        rotulo(b, QString(), 0, y, 32, QString::fromUtf8(l.rotulo), 9, true).rect.setHeight(5);
        campo(b, QLatin1String(l.campo), 32, y, 158, QLatin1String(l.campo), QLatin1String(l.formato), 9).rect.setHeight(5);
        y += 6.5;
    }
    rotulo(b, QString(), 0, y, 32, QString::fromUtf8("Observação:"), 9, true).rect.setHeight(5);
    // An empty line to write on, level with the foot of the label.
    b.addLine(QString(), QRectF(32, y + 4.5, 158, 0), report::LineKind::Top);
    y += 20;
    // An empty second field means a signature with a single line below it; only the driver's also
    // shows the CPF.
    const struct {
        double x;
        const char* primeiro;
        const char* segundo;
    } assinaturas[] = {{0, "DESC_NOME_MOTORISTA", "DESC_CPF_MOTORISTA"}, {66, "NOME_EMITENTE", ""}, {132, "NOME_GERENTE", ""}};
    for (const auto& a : assinaturas) {
        b.addLine(QString(), QRectF(a.x, y, 58, 0), report::LineKind::Top);
        campo(b, QString(), a.x, y + 1, 58, QLatin1String(a.primeiro), {}, 7).alignment = Qt::AlignHCenter | Qt::AlignTop;
        if (*a.segundo)
            campo(b, QString(), a.x, y + 4.5, 58, QLatin1String(a.segundo), {}, 7).alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    b.addLine(QStringLiteral("ppLinhaDivisoria"), QRectF(0, 136, 190, 0), report::LineKind::Top);
    // Runs for each order, to decide on its dividing line.
    b.beforePrint = [this](report::Band& banda) { ppDetailBand12BeforePrint(banda); };
    // Runs for the document rather than for each order, as the logo does not change between them.
    d.beforePrint = [this](report::Document& r) { carregarLogo(r.find(QStringLiteral("ppImageLogo"))); };
}

// Shared by both layouts. A null element is ignored, so callers can pass the result of a lookup
// directly. A hidden picture is skipped without being marked, and can still load in a later run.
void CartaFrete::carregarLogo(report::Element* imagem) {
    // Loaded once for the life of the console; a failure leaves the picture empty.
    if (!imagem || !imagem->visible || logosCarregados_.contains(imagem->name)) return;
    // Marked before the attempt, so a logo that fails is not requested again for every print. The
    // mark goes by element name, which lets the three copies of the letter load one picture each.
    logosCarregados_.insert(imagem->name);
    // Whatever the console's callback throws is swallowed here, because a missing logo must not
    // stop the document.
    try {
        if (console_.logotipo) imagem->image = console_.logotipo();
    } catch (...) {
    }
}

void CartaFrete::ppDetailBand12BeforePrint(report::Band& banda) {
    // Shows the line below the first, third and fifth orders and hides it below the second and
    // fourth. The value comes straight from the query, which must be on the row being printed.
    if (report::Element* linha = banda.find(QStringLiteral("ppLinhaDivisoria")))
        linha->visible = Q_CTE_Viagem_Abastecimento->FieldByName(QStringLiteral("PAG_PAR_IMPAR"))->AsInteger() == 1;
}

// ---------------------------------------------------------------- print-time texts and header

void CartaFrete::mostrarSemValor(bool visivel) {
    // Acts on the layout itself, so it has to be called before emitir lays out the pages. The
    // three copies change together.
    for (const char* n : kSemValor) ppCartaFrete.element(QLatin1String(n)).visible = visivel;
}

// Sets the texts of the row about to print. The elements belong to the layout and keep what the
// previous letter left in them, so both branches below assign the title, the line under it and the
// three warnings.
void CartaFrete::ppCartaFreteBeforePrint() {
    report::DataPipeline* p = ppCartaFrete.body().pipeline;
    // Without a current row there is no letter to describe.
    if (!p || p->eof()) return;
    for (const char* m : kMemos) ppCartaFrete.element(QLatin1String(m)).text.clear();
    const QVariant ciot = p->value(QStringLiteral("registro_ciot"));
    // A null CIOT becomes an empty string, and an empty string is what selects the plain letter
    // below. The value is kept in a member because exibirCabecalhoCartaFrete needs it again.
    textoCiot_ = ciot.isNull() ? QString() : ciot.toString();
    auto titulo = [this](const QString& t) {
        for (const char* s : kCopias) ppCartaFrete.element(nome("pplblcontrato", s)).text = t;
    };
    auto rotulo278 = [this](const QString& t) {
        for (const char* s : kCopias) ppCartaFrete.element(nome("ppLabel278", s)).text = t;
    };
    const QString atencao = QString::fromUtf8("A T E N Ç Ã O");
    // With a CIOT number the three copies carry the same warning, which ends with that number, and
    // the document is titled as a transport contract.
    if (!textoCiot_.isEmpty()) {
        const QString texto = atencao + QStringLiteral("\n") +
                              QString::fromUtf8("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS") + QStringLiteral("\n") +
                              QStringLiteral("REGISTRO NO CIOT: ") + textoCiot_;
        for (const char* m : {"ppMemo3", "ppMemo1", "ppMemo2"}) ppCartaFrete.element(QLatin1String(m)).text = texto;
        titulo(QStringLiteral("CONTRATO DE TRANSPORTES"));
        rotulo278(QString::fromUtf8("RODOVIÁRIO DE BENS"));
    } else {
        // Without a CIOT each copy has its own warning: the exchange term on the first, the check
        // before paying the advance on the second, and on the third that it is not valid for
        // receiving freight.
        ppCartaFrete.element(QStringLiteral("ppMemo3")).text =
            atencao + QStringLiteral("\n") + QString::fromUtf8("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS") +
            QStringLiteral("\n") + QString::fromUtf8("EM ATÉ 10 DIAS DA EMISSÃO");
        titulo(QStringLiteral("CARTA FRETE"));
        ppCartaFrete.element(QStringLiteral("ppMemo1")).text =
            atencao + QStringLiteral("\n") + QStringLiteral("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,") +
            QStringLiteral("\n") + QStringLiteral("PLACA E DADOS DO MOTORISTA");
        // Removes the subtitle that a previous letter with a CIOT may have left.
        rotulo278(QString());
        ppCartaFrete.element(QStringLiteral("ppMemo2")).text =
            atencao + QStringLiteral("\n") + QString::fromUtf8("NÃO VALE PARA RECEBIMENTO DE FRETE");
    }
    // Comes last, because it relies on textoCiot_ as set above for this letter.
    if (verificarCabecalhoCartaFrete()) exibirCabecalhoCartaFrete();
}

bool CartaFrete::verificarCabecalhoCartaFrete() {
    // The issuer of the letter's CT-e in the console's selection (its current
    // row, moved to the letter's CT-e when it is there).
    TQuery* selecao = console_.cteSelecionado ? console_.cteSelecionado() : nullptr;
    // With no selection the issuer is unknown, so the header stays as it is.
    if (!comLinhas(selecao)) return false;
    // A run can mix issuers, so the selection follows the letter being printed. This moves the
    // selection's current row, and callers must not count on its position afterwards.
    if (report::DataPipeline* p = ppCartaFrete.body().pipeline; p && !p->eof())
        selecao->Locate(QStringLiteral("id_cte"), p->value(QStringLiteral("id_cte")));
    // Returns a row only when the issuer has the option set to 1; an issuer with no parameters
    // counts as not having it.
    auto q = routines::consulta({"SELECT /*PRG# 9064*/ P.RETIRAR_CABECALHO_CARTA_FRETE FROM KARVO_VEN.PARAMETROS P",
                                 " WHERE P.SEQUENCIAL_TRANSPORTADORA = :emitente AND P.RETIRAR_CABECALHO_CARTA_FRETE = 1"});
    q->ParamByName(QStringLiteral("emitente"))->setValue(selecao->FieldByName(QStringLiteral("emitente_id_entidade"))->Value());
    q->Open();
    return !q->IsEmpty();
}

void CartaFrete::exibirCabecalhoCartaFrete() {
    // For issuers with the option, the CIOT decides: a letter that has one shows the issuer block,
    // a letter without one hides it. Both values are assigned, so one letter does not inherit the
    // state of the one before.
    const bool mostrar = !textoCiot_.isEmpty();
    for (const char* s : kCopias) {
        for (const char* c : kCabecalho) ppCartaFrete.element(nome(c, s)).visible = mostrar;
        ppCartaFrete.element(nome("ppLabel278", s)).visible = mostrar;
        ppCartaFrete.element(nome("pplblcontrato", s)).visible = false;
    }
    // The captions of the second and third copies follow the issuer block.
    ppCartaFrete.element(QStringLiteral("ppLabel153")).visible = mostrar;
    ppCartaFrete.element(QStringLiteral("ppLabel218")).visible = mostrar;
}

// ---------------------------------------------------------------- print record

void CartaFrete::qryImpressaocartaFreteAfterInsert() {
    // Stamped when the row is appended, so registrarImpressaoCartaFrete sets only the two ids.
    qryImpressaocartaFrete->FieldByName(QStringLiteral("USUARIO"))->setValue(UsuarioAtual());
    qryImpressaocartaFrete->FieldByName(QStringLiteral("DATA"))->setValue(DataHoraServidor());
}

void CartaFrete::qryImpressaocartaFreteAfterPost() {
    // ApplyUpdates sends the row to the database and CommitUpdates then empties the cache. Without
    // the second call the same row would still be pending when the next letter is posted.
    qryImpressaocartaFrete->ApplyUpdates();
    qryImpressaocartaFrete->CommitUpdates();
}

void CartaFrete::registrarImpressaoCartaFrete(double sequencialCartaFrete) {
    // Opened by the first letter and kept open for the following ones. For letters 10 and 11 the
    // query is opened with 10, and the row of 11 is appended to the same set.
    if (!qryImpressaocartaFrete->Active()) {
        qryImpressaocartaFrete->ParamByName(QStringLiteral("sequencial_carta_frete"))->setValue(sequencialCartaFrete);
        qryImpressaocartaFrete->Open();
    }
    qryImpressaocartaFrete->Append();
    // The id comes from the sequence before Post, since the insert statement expects it as a
    // parameter.
    qryImpressaocartaFrete->FieldByName(QStringLiteral("ID_CTE_CARTA_FRETE_EMISSAO"))
        ->setValue(ProximaSequencia(QStringLiteral("KARVO_FIS.SQ_CTE_CARTA_FRETE_EMISSAO")));
    qryImpressaocartaFrete->FieldByName(QStringLiteral("ID_CTE_CARTA_FRETE"))->setValue(sequencialCartaFrete);
    // Triggers the AfterPost handler, which writes the row at once; an error from the database
    // therefore surfaces here, letter by letter.
    qryImpressaocartaFrete->Post();
}

void CartaFrete::registrarLetras(TQuery* origem) {
    // One record per letter, all of the run or none.
    TDatabase* db = qryImpressaocartaFrete->Database();
    // Starts a transaction only if none is open. Inside a caller's transaction, commit and
    // rollback are left to that caller.
    const bool propria = db && !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        // The letter query joins drivers and cargo, so a letter may span several rows. One with
        // two drivers and one cargo comes twice and must be recorded once.
        QSet<qlonglong> registradas;
        for (origem->First(); !origem->Eof(); origem->Next()) {
            const qlonglong carta = origem->FieldByName(QStringLiteral("sequencial_carta_frete"))->AsInteger();
            if (registradas.contains(carta)) continue;
            registradas.insert(carta);
            registrarImpressaoCartaFrete(double(carta));
        }
        if (propria) db->Commit();
    } catch (...) {
        // A failed commit may already have ended the transaction, hence the second test.
        if (propria && db->InTransaction()) db->Rollback();
        // Drops the row still in the cache and closes the query, so the next run starts from a
        // fresh one and does not send the failed row again.
        qryImpressaocartaFrete->CancelUpdates();
        qryImpressaocartaFrete->Close();
        // Passed on so that emitir stops; in a preview the report is then not shown.
        throw;
    }
}

// ---------------------------------------------------------------- printing

void CartaFrete::emitir(TQuery* origem, bool p_imprimir, bool registrar) {
    // One layout serves both queries, so the pipeline must be set before the pages are laid out,
    // or the rows of the previous run's query would be used.
    ppCartaFrete.setPipeline(origem == Q_CartaFreteImpressa ? pipelineImpressas_.get() : pipelineNovas_.get());
    // The logos load once for the console's life.
    for (const char* s : kCopias) carregarLogo(ppCartaFrete.find(nome("ppLogoEmpresa", s)));
    // The pages first: a letter that cannot be laid out is not recorded.
    if (ppCartaFrete.layOut().pageCount() == 0) return;
    // When printing, the record comes after the report: if the printing throws, nothing is
    // recorded.
    if (p_imprimir) {
        console_.mostrarRelatorio(ppCartaFrete, false);
        if (registrar) registrarLetras(origem);
    } else {
        // A preview is recorded before it opens, so a letter is not displayed when its record
        // could not be written.
        if (registrar) registrarLetras(origem);
        console_.mostrarRelatorio(ppCartaFrete, true);
    }
}

// Reprints without leaving a record; both draft paths below end here.
void CartaFrete::imprimirOuVisualizarCartaFrete(bool p_imprimir) { emitir(Q_CartaFreteImpressa, p_imprimir, false); }

// Decides how letters printed before come out again. Users without an entry get a draft without
// being asked; the others confirm, and choose between a draft and a valid, recorded copy.
void CartaFrete::controlarImpressaoCartaFrete(bool p_imprimir) {
    // Closed and opened again to read the permission as it is now, not as it was on an earlier
    // run.
    Q_UsuarioSegundaVia->Close();
    Q_UsuarioSegundaVia->Open();
    if (Q_UsuarioSegundaVia->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) {
        mostrarSemValor(true);
        imprimirOuVisualizarCartaFrete(p_imprimir);
        return;
    }
    QStringList numeros;
    QSet<qlonglong> vistas;
    for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next()) {
        const qlonglong carta = Q_CartaFreteImpressa->FieldByName(QStringLiteral("sequencial_carta_frete"))->AsInteger();
        // A letter that spans several rows is named once in the question.
        if (vistas.contains(carta)) continue;
        vistas.insert(carta);
        // Read as a float because the number can have 13 digits, beyond 32 bits; a double holds
        // integers of that size exactly.
        numeros << QString::number(qlonglong(Q_CartaFreteImpressa->FieldByName(QStringLiteral("numero_carta_frete"))->AsFloat()));
    }
    // Starts ticked, so a plain "yes" yields a draft and a valid copy needs the box cleared.
    bool rascunho = true;
    const QString texto = QStringLiteral("Carta Frete  Nº [") + numeros.join(QStringLiteral(", ")) +
                          QString::fromUtf8("] já impressa.") + QStringLiteral("\r") +
                          QStringLiteral("Deseja reimprimir?");
    // Any answer other than "yes", closing the dialog included, prints nothing.
    if (MessageDlgCheckBox(texto, QStringLiteral("Reimpressão de Carta frete"), mtConfirmation, mbYes | mbNo,
                           QStringLiteral("Modo Rascunho."), rascunho, 150) != mrYes)
        return;
    if (rascunho) {
        mostrarSemValor(true);
        imprimirOuVisualizarCartaFrete(p_imprimir);
        return;
    }
    // Clears the mark that an earlier draft run may have switched on, then prints and records.
    mostrarSemValor(false);
    emitir(Q_CartaFreteImpressa, p_imprimir, true);
}

// Sorts the selected CT-e into the two keys, opens both queries and prints the new letters first,
// then the ones printed before.
void CartaFrete::imprimeCartaFrete(bool p_imprimir) {
    // Emptied first, or the CT-e of the previous run would be printed again with the new ones.
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    if (console_.habilitarBotoes) console_.habilitarBotoes(false, false);
    // Its destructor enables the buttons on every way out, early returns and exceptions included.
    struct Reabilita {
        CartaFrete* c;
        ~Reabilita() {
            if (c->console_.habilitarBotoes) c->console_.habilitarBotoes(true, false);
        }
    } reabilita{this};
    // Called without testing the callback, so the console must provide it, unlike habilitarBotoes.
    // A null or empty result is handled below.
    TQuery* selecao = console_.selecionarCTe();
    if (!comLinhas(selecao)) {
        MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, mbOK);
        return;
    }
    // A CT-e has a row per letter in the selection: each CT-e is checked once.
    QSet<qlonglong> vistos, recusados, chave5, chave6;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const qlonglong id = selecao->FieldByName(QStringLiteral("id_cte"))->AsInteger();
        // Later rows of a refused CT-e are skipped without repeating the message.
        if (recusados.contains(id)) continue;
        if (!vistos.contains(id)) {
            vistos.insert(id);
            // A CT-e is refused only when both hold: its situation is not "A" and its form of
            // issue is 1. With any other form of issue it goes on, whatever its situation.
            if (selecao->FieldByName(QStringLiteral("situacao"))->AsString() != QLatin1String("A") &&
                selecao->FieldByName(QStringLiteral("forma_emissao"))->AsInteger() == 1) {
                recusados.insert(id);
                MessageDlg(QStringLiteral("O CT-e ") + selecao->FieldByName(QStringLiteral("numero_documento"))->AsString() +
                               QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                           mtWarning, mbOK);
                // Leaves out this CT-e alone; the rest of the selection still prints.
                continue;
            }
        }
        // Read on every row, since it belongs to the letter and not to the CT-e. A CT-e with one
        // printed and one new letter enters both keys, once in each.
        const bool impressa = selecao->FieldByName(QStringLiteral("impressa"))->AsInteger() == 1;
        QSet<qlonglong>& chave = impressa ? chave5 : chave6;
        if (chave.contains(id)) continue;
        chave.insert(id);
        InsereClausulaIn(impressa ? 5 : 6, double(id));
    }
    // The lists are complete only now, and an open query would still hold the rows of the previous
    // run. Both are reopened even when their list is empty, because geraNotaEntradaCartaFrete
    // reads them afterwards.
    Q_CartaFreteImpressa->Close();
    Q_CartaFreteImpressa->Open();
    Q_CartaFrete->Close();
    Q_CartaFrete->Open();
    // New letters need no confirmation and are recorded.
    if (!Q_CartaFrete->IsEmpty()) emitir(Q_CartaFrete, p_imprimir, true);
    if (!Q_CartaFreteImpressa->IsEmpty()) controlarImpressaoCartaFrete(p_imprimir);
}

// ---------------------------------------------------------------- entry notes

namespace {

// Runs the package procedure for one CT-e. It handles no error and no transaction of its own, so a
// failure ends the caller's loop.
void gerarNotaEntrada(const QVariant& idCte) {
    auto q = routines::consulta({"BEGIN", "  KARVO_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte);", "END;"});
    q->ParamByName(QStringLiteral("ID_CTE"))->setAsFloat(idCte.toDouble());
    q->ExecSQL();
}

}  // namespace

// Works on the rows of the last imprimeCartaFrete; if that has not run, both queries are closed
// and nothing happens. The procedure is called for each new letter's row, and for reprinted
// letters only where no entry note exists yet.
void CartaFrete::geraNotaEntradaCartaFrete() {
    if (comLinhas(Q_CartaFrete))
        for (Q_CartaFrete->First(); !Q_CartaFrete->Eof(); Q_CartaFrete->Next())
            gerarNotaEntrada(Q_CartaFrete->FieldByName(QStringLiteral("ID_CTE"))->Value());
    if (comLinhas(Q_CartaFreteImpressa))
        for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next()) {
            // Looks for an entry note by the letter's id. A null result means there is none, so a
            // reprint does not ask for a second note.
            const QVariant nota = BuscaCampo(QStringLiteral("KARVO_MAT.nota_entrada"), QStringLiteral("sequencial_nota_entrada"),
                                             QStringLiteral("sequencial_carta_frete"), QString(),
                                             Q_CartaFreteImpressa->FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->Value());
            if (nota.isNull()) gerarNotaEntrada(Q_CartaFreteImpressa->FieldByName(QStringLiteral("ID_CTE"))->Value());
        }
}

// ---------------------------------------------------------------- fuelling orders

void CartaFrete::previewAbastecimentoViagem(bool p_imprimir) {
    // A failure while reading the selection does not end the run: the ids inserted before it stay
    // under key 5 and their orders are still printed.
    try {
        // The same key that the reprinted letters use, so each operation must clear it and fill it
        // again before opening its query.
        LimpaClausulaIn(5);
        if (TQuery* selecao = console_.selecionarCTe(); comLinhas(selecao))
            for (selecao->First(); !selecao->Eof(); selecao->Next())
                InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("id_cte"))->AsFloat());
    } catch (const std::exception&) {
        // the orders of what was selected so far
    }
    // Reopened so that it reads the list just written.
    Q_CTE_Viagem_Abastecimento->Close();
    Q_CTE_Viagem_Abastecimento->Open();
    if (Q_CTE_Viagem_Abastecimento->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Não foi Encontrado Dados para a Impressão!"), mtWarning, mbOK);
        return;
    }
    // Printing leaves the console's buttons alone; only the preview below disables them while it
    // is open.
    if (p_imprimir) {
        console_.mostrarRelatorio(ppRViagemAbastecimento, false);
        return;
    }
    if (console_.habilitarBotoes) console_.habilitarBotoes(false, false);
    // Enables the buttons again when the preview returns or throws.
    struct Reabilita {
        CartaFrete* c;
        ~Reabilita() {
            if (c->console_.habilitarBotoes) c->console_.habilitarBotoes(true, false);
        }
    } reabilita{this};
    console_.mostrarRelatorio(ppRViagemAbastecimento, true);
}

}  // namespace edoc
