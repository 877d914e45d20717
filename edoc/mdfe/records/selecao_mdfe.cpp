/*
 * Supplies the SQL texts for the manifest lists and turns selections into warnings. The list
 * queries share one column block, so a grid laid out by the column table can find its names in
 * them. Ticked manifests reach the database as ids in KARVO.CLAUSULA_IN, which must be filled
 * before lerSelecao or validarSelecaoEnvioMDFe runs. The checks for cancelling, e-mailing,
 * exporting and editing notes work in memory on what lerSelecao returned, while the send and
 * resolve check counts rows in the database. Warnings come back as text and nothing here writes to
 * a table.
 */
#include "edoc/mdfe/records/selecao_mdfe.h"

#include <hostdb/hostdb.h>

namespace edoc::mdfe {

namespace {

// Spliced between a query's own first columns and its FROM, so it must neither start nor end with
// a comma, and the query must alias KARVO_FIS.MDFE as M. In TOTAL_QUANTIDADE_DOC the NVL on each
// count matters because one null would make the whole sum null: 3 CT-e, null, 2 NF-e and null give
// 5.
const char* const kColunas = R"(M.ID_MDFE, M.CODIGO_EMPRESA, M.SITUACAO_MDFE, M.SERIE, M.NUMERO_MDFE, M.DATA_EMISSAO,
       M.FORMA_EMISSAO, M.CHAVE_ACESSO, M.EMITENTE_ID_ENTIDADE, M.EMITENTE_CNPJ, M.EMITENTE_RAZAO_SOCIAL,
       M.EMITENTE_ENDERECO, M.EMITENTE_ENDERECO_NUMERO, M.EMITENTE_BAIRRO, M.EMITENTE_MUNICIPIO_NOME, M.EMITENTE_UF,
       M.VEICULO1_PLACA, M.VEICULO2_PLACA, M.VEICULO3_PLACA, M.VEICULO4_PLACA, M.TOTAL_VALOR_MERCADORIA_TRANSP,
       M.TOTAL_PESO_BRUTO_CARGA, M.SEQUENCIAL_ROMANEIO, M.ID_CTE_VIAGEM, M.USUARIO_CRIACAO, M.DATA_CANCELAMENTO,
       M.USUARIO_CANCELAMENTO, M.DATA_AUTORIZACAO, M.USUARIO_TRANSMISSAO, M.MODELO_CODIGO_DOCUMENTO, M.TIPO_EMITENTE,
       M.INFORMACAO_FISCO, M.INFORMACAO_COMPLEMENTAR, M.CIOT, M.UF_CARREGAMENTO_INICIAL, M.UF_DESCARREGAMENTO_FINAL,
       SUBSTR(KARVO_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO,
       SUBSTR(KARVO_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO,
       SUBSTR(KARVO_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(M.TIPO_EMITENTE), 1, 100) DESCRICAO_TIPO_EMITENTE,
       NVL(M.TOTAL_QUANTIDADE_CTE, 0) + NVL(M.TOTAL_QUANTIDADE_CT, 0) + NVL(M.TOTAL_QUANTIDADE_NFE, 0) +
       NVL(M.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC,
       NULL LINHA_DIGITAVEL)";

// The names must match the columns or aliases of kColunas, plus SEL and ESP, which the list
// queries put in front of it. Renaming an alias there means renaming it here too.
const fw::GridColumn kColunasMDFe[] = {
    {"SEL", {""}, 24},
    {"MODELO_CODIGO_DOCUMENTO", {"Mod"}, 36},
    {"ESP", {"Esp"}, 40},
    {"SERIE", {"Série"}, 40},
    {"NUMERO_MDFE", {"Documento"}, 80},
    {"ID_MDFE", {"MDFe"}, 60},
    {"DESCRICAO_SITUACAO", {"Situação"}, 135},
    {"MODO", {"Modo"}, 90},
    {"DESCRICAO_TIPO_EMITENTE", {"Tipo MDFe"}, 200},
    {"EMITENTE_ID_ENTIDADE", {""}, 50},
    {"EMITENTE_RAZAO_SOCIAL", {"Emitente"}, 190},
    {"VEICULO1_PLACA", {"Placa"}, 70},
    {"DATA_EMISSAO", {"Emissão"}, 130},
    {"TOTAL_VALOR_MERCADORIA_TRANSP", {"Valor Carga"}, 90},
    {"USUARIO_CRIACAO", {"Usuário Criação"}, 90},
    {"TOTAL_QUANTIDADE_DOC", {"Qtd Doc."}, 60},
    {"USUARIO_CANCELAMENTO", {"Usuário Cancelamento"}, 110},
    {"DATA_CANCELAMENTO", {"Data Cancelamento"}, 110},
    {"CHAVE_ACESSO", {"Chave Acesso"}, 290},
};

// Last step of the in-memory checks: with no refused number left, the selection is either empty,
// which gives `aviso`, or it passes, which gives an empty string.
QString vazio(const std::vector<MDFeSelecionado>& s, const QString& aviso) {
    return s.empty() ? aviso : QString();
}

// The numbers of the rows that `recusa`, comma-separated.
template <class F>
QString numeros(const std::vector<MDFeSelecionado>& s, F recusa) {
    // With 101 in situation A, 102 in D and 103 in C, and a test refusing whatever is not A, this
    // yields "102,103". An empty selection yields an empty string, which is why the callers still
    // go through vazio.
    QStringList l;
    for (const MDFeSelecionado& m : s)
        if (recusa(m)) l << m.numero;
    return l.join(u',');
}

const QString kSelecione = QString::fromUtf8("Atenção! Selecione uma MDFe para prosseguir! ");

}  // namespace

QString sqlMDFe() {
    return QStringLiteral("/*9038*/\nSELECT 1 SEL, 'MDF' ESP, ") + QString::fromUtf8(kColunas) +
           QStringLiteral("\n  FROM KARVO_FIS.MDFE M\n WHERE M.ID_MDFE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE "
                          "CHAVE = 16)\n   AND M.SITUACAO_FECHAMENTO = 'F'\n ORDER BY M.NUMERO_MDFE");
}

// Without an authorisation date both TO_CHAR calls give null, which Oracle concatenates as empty,
// so DATA_HORA_EVENTO is then just "T". There is no SEL column and no ORDER BY, so callers must
// not count on the row order.
QString sqlMDFeSelecionado(bool comXml) {
    return QStringLiteral("/*9038*/\nSELECT 'MDF' ESP, ") + QString::fromUtf8(kColunas) +
           QStringLiteral(",\n       M.NUMERO_PROTOCOLO, TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD') || 'T' || "
                          "TO_CHAR(M.DATA_AUTORIZACAO, 'HH24:MI:SS') DATA_HORA_EVENTO") +
           (comXml ? QStringLiteral(", M.ARQUIVO_MDFE") : QString()) +
           QStringLiteral("\n  FROM KARVO_FIS.MDFE M\n WHERE M.ID_MDFE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE "
                          "CHAVE = 1)");
}

// Manifests are looked up by the master shipment when there is one: shipment 20 with master 10
// searches for 10, and without a master it searches for 20. The parentheses around the OR keep the
// closed filter applying to the trip branch as well.
QString sqlMDFeRomaneioViagem() {
    return QStringLiteral("/*9038*/\nSELECT 0 SEL, 'MDF' ESP, ") + QString::fromUtf8(kColunas) +
           QStringLiteral(R"(
  FROM KARVO_FIS.MDFE M
 WHERE M.SITUACAO_FECHAMENTO = 'F'
   AND (M.SEQUENCIAL_ROMANEIO = (SELECT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)
                                   FROM KARVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio)
        OR M.ID_CTE_VIAGEM = :id_cte_viagem)
 ORDER BY M.NUMERO_MDFE)");
}

// UNION rather than UNION ALL, so a manifest matching both the shipment and the trip is returned
// once.
QString sqlVerificaFatViaMDFe() {
    return QStringLiteral(R"(/*9038*/
SELECT M.ID_MDFE id_mdfe
  FROM KARVO_FIS.MDFE M
 WHERE M.SEQUENCIAL_ROMANEIO = (SELECT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)
                                  FROM KARVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio)
UNION
SELECT M.ID_MDFE id_mdfe
  FROM KARVO_FIS.MDFE M
 WHERE M.ID_CTE_VIAGEM = :id_cte_viagem)");
}

// The zero parameter picks the branch: note 500 with CT-e 0 searches by note, note 0 with CT-e 70
// by CT-e. If both are non-zero neither branch can match. The DECODE sorts situations D and C
// after the others, and possuiMDFeAtivo depends on that order and on the column positions.
QString sqlMDFeDocumentos() {
    return QStringLiteral(R"(/*9038*/
SELECT M.ID_MDFE, M.SITUACAO_MDFE, SUBSTR(KARVO_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO
  FROM KARVO_FIS.MDFE M
 WHERE M.ID_MDFE IN (SELECT D.ID_MDFE FROM KARVO_FIS.MDFE_DOCUMENTO D
                      WHERE (:ID_CTE = 0 AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)
                         OR (:ID_NOTA_FISCAL = 0 AND D.ID_CTE = :ID_CTE))
 ORDER BY DECODE(M.SITUACAO_MDFE, 'D', 1, 'C', 1, 0), M.ID_MDFE)");
}

std::span<const fw::GridColumn> colunasMDFe() { return kColunasMDFe; }

// Reading the first row is enough because of the query's ordering: if that row is D or C, so are
// the rest. For a document on one cancelled and one authorised manifest, the authorised one comes
// first and the result is true. `descricao` is filled even when the answer is false, but stays
// untouched when no manifest carries the document.
bool possuiMDFeAtivo(hostdb::Session& s, double id_nota_fiscal, double id_cte, QString* descricao) {
    auto q = s.prepare(sqlMDFeDocumentos());
    q->bind(QStringLiteral("ID_NOTA_FISCAL"), id_nota_fiscal);
    q->bind(QStringLiteral("ID_CTE"), id_cte);
    q->execute();
    if (!q->next()) return false;
    const QString situacao = q->value(1).toString();
    if (descricao) *descricao = q->value(2).toString();
    return situacao != u"D" && situacao != u"C";
}

// The values are pushed in the field order of MDFeSelecionado, so the select list and that struct
// must change together. No order is requested, so the first element is not necessarily the lowest
// number.
std::vector<MDFeSelecionado> lerSelecao(hostdb::Session& s) {
    auto q = s.prepare(QStringLiteral(
        "SELECT M.ID_MDFE, M.NUMERO_MDFE, M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.SEQUENCIAL_ROMANEIO FROM KARVO_FIS.MDFE M "
        "WHERE M.ID_MDFE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1)"));
    q->execute();
    std::vector<MDFeSelecionado> r;
    while (q->next())
        r.push_back({q->value(0).toDouble(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                     q->value(4).toDouble()});
    return r;
}

QString verificaSelecaoCancelamentoMDFe(const std::vector<MDFeSelecionado>& s) {
    const QString l = numeros(s, [](const MDFeSelecionado& m) { return m.situacao != u"A"; });
    if (!l.isEmpty())
        return QString::fromUtf8("Não é permitido o cancelamento da(s) MDFe(s) ") + l +
               QString::fromUtf8(" pois somente é permitido o cancelamento de MDFe Autorizadas! ");
    return vazio(s, kSelecione);
}

QString verificaSelecaoReenviarEmailMDFe(const std::vector<MDFeSelecionado>& s) {
    const QString l = numeros(s, [](const MDFeSelecionado& m) { return m.situacao != u"A"; });
    if (!l.isEmpty())
        return QStringLiteral("Para a(s) mdfe(s) ") + l +
               QString::fromUtf8(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                                 "MDFes Autorizadas! ");
    return vazio(s, kSelecione);
}

// Compares the first letter instead of the whole code, unlike the cancel and e-mail checks, so any
// situation beginning with A or C may be exported.
QString verificaSelecaoExportaXMLMDFe(const std::vector<MDFeSelecionado>& s) {
    const QString l = numeros(s, [](const MDFeSelecionado& m) {
        return !m.situacao.startsWith(u'A') && !m.situacao.startsWith(u'C');
    });
    if (!l.isEmpty())
        return QStringLiteral("O(s) MDFe(s) ") + l +
               QString::fromUtf8(" selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes "
                                 "Autorizados ou Cancelados! ");
    return vazio(s, kSelecione);
}

// Tests for an empty selection first and stops at the first manifest outside situation D; the
// warning names no numbers.
QString verificaSelecaoObservacaoMDFe(const std::vector<MDFeSelecionado>& s) {
    if (s.empty()) return QStringLiteral("Selecione um mdfe para prosseguir!");
    for (const MDFeSelecionado& m : s)
        if (m.situacao != u"D") return QString::fromUtf8("Somente é permitido alterar observações de MDFe em digitaçao!");
    return {};
}

// Any operation other than "E" is treated as resolve. Warnings accumulate instead of stopping at
// the first: an empty selection sent in contingency without a reason gives two, the missing
// selection and the missing reason.
QStringList validarSelecaoEnvioMDFe(hostdb::Session& s, const QString& operacao, bool contingenciaSemMotivo) {
    const bool envio = operacao == u"E";
    QStringList avisos;
    // Counts rows of MDFE and not of CLAUSULA_IN, so an id under key 1 with no manifest does not
    // count as a selection.
    const int total =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.MDFE WHERE ID_MDFE IN "
                                "(SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1)"))
            .toInt();
    if (total == 0) avisos << QString::fromUtf8("Atenção! Selecione um MDFe para prosseguir! ");
    // Sending requires situation D and resolving requires P. The NVL makes a null situation count
    // as a mismatch; a plain comparison with null would let it slip past the filter.
    const int fora = s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.MDFE WHERE ID_MDFE IN "
                                             "(SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1) "
                                             "AND NVL(SITUACAO_MDFE, ' ') <> :s"),
                              {{QStringLiteral("s"), envio ? QStringLiteral("D") : QStringLiteral("P")}})
                         .toInt();
    if (fora > 0)
        avisos << (envio ? QString::fromUtf8("Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão "
                                             "resolver caso tenha MDFe em Processamento.")
                         : QString::fromUtf8("Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o "
                                             "botão enviar caso tenha MDFe em Digitação."));
    if (envio && contingenciaSemMotivo)
        avisos << QString::fromUtf8("Atenção! Informe o motivo da Contingência para prosseguir! ");
    return avisos;
}

// Notes in situation A, T or C do not block, nor does one in D whose form of emission is 2; a note
// in D with form 1 does. A manifest whose shipment number is null joins to no note, since null
// equals nothing, and so gets no refusal.
QString notaPendenteMDFe(hostdb::Session& s, const MDFeSelecionado& m) {
    auto q = s.prepare(QStringLiteral(R"(SELECT M.ID_MDFE, M.NUMERO_MDFE, F.NUMERO_DOCUMENTO, F.SITUACAO
  FROM KARVO_FIS.MDFE M, KARVO_MAT.NOTA_SAIDA N, KARVO_NFE.NOTA_FISCAL F
 WHERE M.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO
   AND N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL
   AND F.SITUACAO NOT IN ('A', 'T', 'C')
   AND NOT (F.SITUACAO = 'D' AND F.FORMA_EMISSAO = 2)
   AND M.ID_MDFE = :ID_MDFE
   AND M.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND ROWNUM = 1
 ORDER BY M.NUMERO_MDFE, F.NUMERO_DOCUMENTO)"));
    q->bind(QStringLiteral("ID_MDFE"), m.id_mdfe);
    q->bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), m.sequencial_romaneio);
    q->execute();
    // A returned row is the refusal itself, so no row means nothing is pending. value(1) is the
    // manifest's number, not the note's.
    if (!q->next()) return {};
    return QString::fromUtf8("Atenção! Não foi possível transmitir MDFe: Documento ") + q->value(1).toString() +
           QStringLiteral("\r") +
           QString::fromUtf8("Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.");
}

}  // namespace edoc::mdfe
