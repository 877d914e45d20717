// KARVO_NFE.PKG_NOTA_FISCAL: the electronic note's writes.
#include "documento_fiscal.h"
#include "package_args.h"
#include "karvo_mat/nota_entrada_regras.h"
#include "karvo_nfe/cancelamento_nota_avulsa.h"
#include "karvo_nfe/proximo_id.h"
#include "registro.h"

#include <hostdb/clock.h>

#include <iterator>
#include <vector>

namespace hostdb {
namespace {

// SETARFORMAEMISSAO(p_id_nota, p_forma_emissao, p_justificativa): the note's
// FORMA_EMISSAO. A contingency mode (anything but 1) also records the reason
// and the time it was chosen; mode 1 clears both. A note not yet authorised
// ('D' or 'P') whose key is whole gets the mode as its key's emission digit
// (the 35th) and the check digit that follows from it. An unknown note
// raises ORA-20001. The caller's block commits.
QVariant setarFormaEmissao(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const QVariant forma = packages::numberArg(c.arg(1));
    const bool normal = !forma.isNull() && forma.toInt() == 1;
    const QVariant justificativa = normal ? QVariant() : c.arg(2);
    const QVariant data = normal ? QVariant() : QVariant(hostdb::clock::now());
    QString chave = c.session
                        .scalar(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL "
                                               "WHERE ID_NOTA_FISCAL = :N AND SITUACAO IN ('D', 'P')"),
                                {{QStringLiteral("N"), nota}})
                        .toString()
                        .trimmed();
    const bool reescreve = !forma.isNull() && chave.size() == 44 && packages::digitos(chave) == chave;
    if (reescreve) {
        const QString corpo = chave.left(34) + QString::number(forma.toInt() % 10) + chave.mid(35, 8);
        chave = corpo + packages::modulo11(corpo);
    }
    if (c.session.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :F, "
                                         "       JUSTIFICATIVA_CONTINGENCIA = :J, DATA_CONTINGENCIA = :D, "
                                         "       CHAVE_ACESSO_NFE = NVL(:K, CHAVE_ACESSO_NFE) "
                                         " WHERE ID_NOTA_FISCAL = :N"),
                          {{QStringLiteral("F"), forma},
                           {QStringLiteral("J"), justificativa},
                           {QStringLiteral("D"), data},
                           {QStringLiteral("K"), reescreve ? QVariant(chave) : QVariant()},
                           {QStringLiteral("N"), nota}}) == 0)
        raiseApplicationError(20001,
                              QStringLiteral("SETARFORMAEMISSAO: nota fiscal %1 não existe").arg(c.arg(0).toString()));
    return {};
}


// DENEGAR_NFE_FACADE(p_id_nota): the note denied by the authority: the
// e-document in 'G' and the outgoing or incoming note it issues in 'R'
// (denied). An unknown note raises ORA-20001. The caller's block commits.
QVariant denegarNfeFacade(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const hostdb::Params p{{QStringLiteral("N"), nota}};
    if (c.session.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :N"),
                          p) == 0)
        raiseApplicationError(20001,
                              QStringLiteral("DENEGAR_NFE_FACADE: nota fiscal %1 não existe").arg(c.arg(0).toString()));
    c.session.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'R' WHERE ID_NOTA_FISCAL = :N "
                                     "OR SEQUENCIAL_NOTA_SAIDA = (SELECT SEQUENCIAL_NOTA_SAIDA FROM KARVO_NFE.NOTA_FISCAL "
                                     "WHERE ID_NOTA_FISCAL = :N AND NVL(TIPO_DOCUMENTO, 1) = 1)"),
                      p);
    c.session.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET SITUACAO = 'R' WHERE ID_NOTA_FISCAL = :N"), p);
    return {};
}

// VALIDAREGRATRANSPORTADORA(p_id_nota): a note that names a carrier must
// give its CNPJ or CPF, unless the carrier is foreign (state "EX"); else
// ORA-20002 naming the carrier. An unknown note raises ORA-20001.
QVariant validaRegraTransportadora(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const QVariant falta = c.session.scalar(
        QStringLiteral("SELECT NVL(MAX(CASE WHEN TRIM(TRANSP_NOME) IS NOT NULL AND TRIM(TRANSP_CNPJ) IS NULL "
                       "AND NVL(TRANSP_UF, ' ') <> 'EX' THEN TRANSP_NOME END), '-') || '|' || COUNT(*) "
                       "FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N"),
        {{QStringLiteral("N"), nota}});
    const QStringList partes = falta.toString().split(QLatin1Char('|'));
    if (partes.value(1) == QLatin1String("0"))
        raiseApplicationError(
            20001, QStringLiteral("VALIDAREGRATRANSPORTADORA: nota fiscal %1 não existe").arg(c.arg(0).toString()));
    if (partes.value(0) != QLatin1String("-"))
        raiseApplicationError(20002, QStringLiteral("A transportadora %1 da nota não tem CNPJ nem CPF informado.")
                                         .arg(partes.value(0).trimmed()));
    return {};
}

// LINHA_DIGITAVEL_NOTA(p_id_nota): the typeable line of the slip of the
// note's first open title (not written off, earliest due date) that has a
// slip; empty without one.
QVariant linhaDigitavelNota(CallContext& c) {
    auto q = c.session.prepare(
        QStringLiteral("SELECT T.LINHA_DIGITAVEL_BOLETO FROM KARVO_NFE.NOTA_FISCAL N, KARVO_FIN.TITULO_RECEBER T "
                       "WHERE N.ID_NOTA_FISCAL = :N AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                       "AND T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KARVO_FIN.TITULO_RECEBER_BOLETO B "
                       "WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) "
                       "ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER"));
    q->bind(QStringLiteral("N"), packages::numberArg(c.arg(0)));
    q->execute();
    return q->next() ? QVariant(q->value(0).toString()) : QVariant(QString());
}

// The source of a generated NF-e row: an entry note ('FE' a settlement's or
// an entry note's own, 'DE' a settlement's return entry note) or an
// outgoing note ('DV' a settlement's return outgoing note, 'A' a manual note).
bool origemSaida(const QString& origem, const QVariant& arg) {
    if (origem == QLatin1String("DV") || origem == QLatin1String("A")) return true;
    if (origem == QLatin1String("FE") || origem == QLatin1String("DE")) return false;
    raiseApplicationError(20001, QStringLiteral("GERAR_NFE: origem %1 não é gerada").arg(arg.toString()));
}

// The header of the NF-e row from the note, its company and its recipient
// (the supplier's entity of an entry note, the client's of an outgoing one).
const char* const kCabecalhoNFe = R"(
SELECT N.CODIGO_EMPRESA, N.NUMERO, N.ESPECIE, N.SERIE, N.DATA_EMISSAO, N.DATA_MOVIMENTO, N.VALOR_TOTAL,
       N.TOTAL_PRODUTOS, N.DESCONTOS, N.OUTRAS, N.FRETE, N.BASE_ICMS, N.VALOR_ICMS, N.VALOR_IPI, N.PESO_BRUTO,
       N.PESO_LIQUIDO, N.TIPO_FRETE, N.CATEGORIA, N.MODELO, N.NATUREZA, N.FORMA_PGTO_SEFAZ, N.DESC_MEIO_PAGAMENTO_SEFAZ,
       N.OBSERVACOES, N.ID_ENTIDADE,
       E.RAZAO_SOCIAL, E.NOME_FANTASIA, KARVO.SO_NUMERO(E.CGC), KARVO.SO_NUMERO(E.INSCRICAO_ESTADUAL), E.ENDERECO,
       E.NUMERO, E.BAIRRO, E.CIDADE, E.UF, KARVO.SO_NUMERO(E.CEP), E.FONE,
       (SELECT MAX(CI.CODIGO_MUNICIPIO_IBGE) FROM KARVO_FIN.CIDADE CI
         WHERE UPPER(CI.NOME) = UPPER(E.CIDADE) AND CI.UF = E.UF),
       D.NOME, KARVO.SO_NUMERO(D.CPF_CNPJ), KARVO.SO_NUMERO(D.RG_INSCRICAO), D.ENDERECO, D.NUMERO, D.BAIRRO, D.CIDADE, D.UF,
       KARVO.SO_NUMERO(D.CEP), D.FONE, D.E_MAIL,
       (SELECT MAX(CI.CODIGO_MUNICIPIO_IBGE) FROM KARVO_FIN.CIDADE CI
         WHERE UPPER(CI.NOME) = UPPER(D.CIDADE) AND CI.UF = D.UF)
  FROM (%1) N
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KARVO_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE)";

const char* const kNotaEntrada = R"(
SELECT NE.CODIGO_EMPRESA, NE.NOTA_ENTRADA NUMERO, NE.ESPECIE, NE.SERIE, NE.DATA_EMISSAO,
       NE.DATA_ENTRADA DATA_MOVIMENTO, NE.VALOR_TOTAL, NE.TOTAL_PRODUTOS, NE.DESCONTOS,
       NE.DESPESAS_ACESSORIAS OUTRAS, NE.FRETE, NE.BASE_ICMS, NE.VALOR_ICMS, NE.VALOR_IPI, NE.PESO_BRUTO,
       NE.PESO_LIQUIDO, NE.TIPO_FRETE, NE.SEQUENCIAL_CATEGORIA_ENTRADA CATEGORIA, C.CODIGO_MODELO MODELO,
       UPPER(C.DESCRICAO) NATUREZA, NE.FORMA_PGTO_SEFAZ, NE.DESC_MEIO_PAGAMENTO_SEFAZ, NE.OBSERVACOES,
       F.ID_ENTIDADE
  FROM KARVO_MAT.NOTA_ENTRADA NE
  LEFT JOIN KARVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
 WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :S)";

const char* const kNotaSaida = R"(
SELECT NS.CODIGO_EMPRESA, NS.NOTA_SAIDA NUMERO, NS.ESPECIE, NS.SERIE, NS.DATA_EMISSAO, NS.DATA_SAIDA DATA_MOVIMENTO,
       NS.VALOR_TOTAL, NS.TOTAL_PRODUTOS, 0 DESCONTOS, 0 OUTRAS, 0 FRETE, 0 BASE_ICMS, 0 VALOR_ICMS, NS.VALOR_IPI,
       NS.PESO_BRUTO, NS.PESO_LIQUIDO, NS.TIPO_FRETE, NS.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA, '55' MODELO,
       'DEVOLUCAO' NATUREZA, NULL FORMA_PGTO_SEFAZ, NULL DESC_MEIO_PAGAMENTO_SEFAZ, NS.OBSERVACOES_CORPO OBSERVACOES,
       NVL((SELECT MAX(EN.ID_ENTIDADE) FROM KARVO_VEN.ENTIDADE EN WHERE EN.CODIGO_ENTIDADE = NS.CODIGO_CLIENTE),
           (SELECT MAX(CL.ID_ENTIDADE) FROM KARVO_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE)) ID_ENTIDADE
  FROM KARVO_MAT.NOTA_SAIDA NS
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :S)";

// A manual note: its own values, its category's model and description.
const char* const kNotaAvulsa = R"(
SELECT NS.CODIGO_EMPRESA, NS.NOTA_SAIDA NUMERO, NS.ESPECIE, NS.SERIE, NS.DATA_EMISSAO, NS.DATA_SAIDA DATA_MOVIMENTO,
       NS.VALOR_TOTAL, NS.TOTAL_PRODUTOS, NVL(NS.DESCONTO_VALOR, 0) DESCONTOS, NVL(NS.DESPESAS_ACESSORIAS, 0) OUTRAS,
       NVL(NS.FRETE, 0) FRETE, NVL(NS.BASE_ICMS, 0) BASE_ICMS, NVL(NS.VALOR_ICMS, 0) VALOR_ICMS, NS.VALOR_IPI,
       NS.PESO_BRUTO, NS.PESO_LIQUIDO, NS.TIPO_FRETE, NS.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA,
       NVL(CP.CODIGO_MODELO_DOCUMENTO, '55') MODELO, UPPER(CP.DESCRICAO) NATUREZA, NULL FORMA_PGTO_SEFAZ,
       NULL DESC_MEIO_PAGAMENTO_SEFAZ, NS.OBSERVACOES_CORPO OBSERVACOES,
       (SELECT MAX(CL.ID_ENTIDADE) FROM KARVO_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE) ID_ENTIDADE
  FROM KARVO_MAT.NOTA_SAIDA NS
  LEFT JOIN KARVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :S)";

// GERAR_NFE(p_sequencial_nota, p_origem, p_forma_emissao): the NF-e row of a
// note in typing ('D'), written from the note, its company and its recipient,
// with the note's access key, and linked to the note (ID_NOTA_FISCAL). A note
// whose row is still in typing has its header written again (id, key and
// mode kept); one already sent raises ORA-20003; an unknown note ORA-20002.
// The items come from PKG_ITEM_NOTA.GERAR_ITEM_NFE. The caller commits.
QVariant gerarNfe(CallContext& c) {
    Session& s = c.session;
    const QVariant seq = packages::numberArg(c.arg(0));
    const QString origem = packages::textArg(c.arg(1)).trimmed().toUpper();
    const bool saida = origemSaida(origem, c.arg(1));
    const QVariant forma = packages::numberArg(c.arg(2)).isNull() ? QVariant(1) : packages::numberArg(c.arg(2));
    const Params ps{{QStringLiteral("S"), seq}};

    const bool avulsa = origem == QLatin1String("A");
    auto q = s.prepare(QString::fromUtf8(kCabecalhoNFe)
                           .arg(QString::fromUtf8(avulsa ? kNotaAvulsa : saida ? kNotaSaida : kNotaEntrada)));
    q->bind(QStringLiteral("S"), seq);
    q->execute();
    if (!q->next())
        raiseApplicationError(20002, QStringLiteral("GERAR_NFE: nota %1 não existe").arg(c.arg(0).toString()));
    std::vector<QVariant> v;
    for (int i = 0; i < 48; ++i) v.push_back(q->value(i));
    q.reset();

    const QVariant existente =
        s.scalar(saida ? QStringLiteral("SELECT MAX(F.ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL F "
                                        " WHERE F.SEQUENCIAL_NOTA_SAIDA = :S")
                       : QStringLiteral("SELECT MAX(F.ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL F, "
                                        "KARVO_MAT.NOTA_ENTRADA NE WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :S "
                                        "AND F.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL"),
                 ps);
    QVariant id = existente;
    if (!existente.isNull()) {
        const QString situacao =
            s.scalar(QStringLiteral("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I"),
                     {{QStringLiteral("I"), existente}})
                .toString();
        if (situacao != QLatin1String("D"))
            raiseApplicationError(20003, QStringLiteral("GERAR_NFE: a NF-e %1 da nota não está em digitação")
                                             .arg(existente.toString()));
    } else {
        id = packages::karvo_nfe::proximoIdLivre(s, QStringLiteral("KARVO_NFE.SQ_NOTA_FISCAL"),
                                                 QStringLiteral("KARVO_NFE.NOTA_FISCAL"), QStringLiteral("ID_NOTA_FISCAL"));
        const QVariant chave =
            s.scalar(QStringLiteral("SELECT KARVO_MAT.CHAVE_ACESSO_NFE(:S, :T) FROM DUAL"),
                     {{QStringLiteral("S"), seq}, {QStringLiteral("T"), saida ? QStringLiteral("S") : QStringLiteral("E")}});
        s.execute(QStringLiteral("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, ORIGEM, "
                                 "EMITENTE, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO_NFE, "
                                 "SENHA_CHAVE_ACESSO, USUARIO_CRIACAO, DATA_CRIACAO) "
                                 "VALUES (:I, 'D', :F, :O, 0, :T, :NE, :NS, :K, SUBSTR(:K, 36, 8), USER, SYSDATE)"),
                  {{QStringLiteral("I"), id},
                   {QStringLiteral("F"), forma},
                   {QStringLiteral("O"), origem},
                   {QStringLiteral("T"), saida ? 1 : 0},
                   // A manual note's row names it in both, as its closing looks it up.
                   {QStringLiteral("NE"), saida && !avulsa ? QVariant() : seq},
                   {QStringLiteral("NS"), saida ? seq : QVariant()},
                   {QStringLiteral("K"), chave}});
        s.execute(saida ? QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :I WHERE SEQUENCIAL_NOTA_SAIDA = :S")
                        : QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :I "
                                         " WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                  {{QStringLiteral("I"), id}, {QStringLiteral("S"), seq}});
    }
    // The freight: 0 by the issuer (CIF), 1 by the recipient (FOB), 9 none.
    const QString frete = v[16].toString().trimmed().toUpper();
    const int modFrete = frete.startsWith(QLatin1Char('C')) ? 0 : frete.startsWith(QLatin1Char('F')) ? 1 : 9;
    const QString ie = v[38].toString();
    static const char* const kColunas[] = {
        "CODIGO_EMPRESA", "NUMERO_DOCUMENTO", "ESPECIE", "SERIE", "DATA_EMISSAO", "DATA_SAIDA_ENTRADA", "VALOR_TOTAL",
        "VALOR_PRODUTOS", "VALOR_DESCONTO", "VALOR_OUTRAS", "VALOR_FRETE", "BASE_ICMS", "VALOR_ICMS", "VALOR_IPI",
        "PESO_BRUTO", "PESO_LIQUIDO", nullptr, "CATEGORIA", "CODIGO_MODELO", "NATUREZA_OPERACAO", "FORMA_PGTO_SEFAZ",
        "DESC_MEIO_PAGAMENTO_SEFAZ", "INFORMACOES_COMPLEMENTARES", "ID_ENTIDADE_DEST", "EMIT_NOME", "EMIT_FANTASIA",
        "EMIT_CNPJ", "EMIT_IE", "EMIT_ENDERECO", "EMIT_NUMERO", "EMIT_BAIRRO", "EMIT_CIDADE", "EMIT_UF", "EMIT_CEP",
        "EMIT_FONE", "EMIT_CODIGO_MUNICIPIO", "DEST_NOME", "DEST_CNPJ", "DEST_IE", "DEST_ENDERECO", "DEST_NUMERO",
        "DEST_BAIRRO", "DEST_CIDADE", "DEST_UF", "DEST_CEP", "DEST_FONE", "DEST_EMAIL", "DEST_CODIGO_MUNICIPIO"};
    static_assert(std::size(kColunas) == 48);
    QStringList sets;
    Params p{{QStringLiteral("I"), id}};
    for (int i = 0; i < 48; ++i) {
        if (!kColunas[i]) continue;
        const QString nome = QLatin1String(kColunas[i]);
        sets << nome + QStringLiteral(" = :") + nome;
        QVariant valor = v[size_t(i)];
        if (nome == QLatin1String("CODIGO_MODELO") && valor.toString().trimmed().isEmpty()) valor = QStringLiteral("55");
        if (nome == QLatin1String("DEST_IE") && ie.trimmed().isEmpty()) valor = QStringLiteral("ISENTO");
        p.push_back({nome, valor});
    }
    sets << QStringLiteral("CNPJ_DESTINATARIO = :DEST_CNPJ") << QStringLiteral("MOD_FRETE = :MOD_FRETE")
         << QStringLiteral("DEST_IND_IE = :IND_IE") << QStringLiteral("FINALIDADE_EMISSAO = 1")
         << QStringLiteral("IND_PAG = 1");
    p.push_back({QStringLiteral("MOD_FRETE"), modFrete});
    // Without a state registration the recipient is no ICMS contributor.
    p.push_back({QStringLiteral("IND_IE"), ie.trimmed().isEmpty() ? 9 : 1});
    s.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE ID_NOTA_FISCAL = :I"),
              p);
    return {};
}

// The acting user kept by KARVO.PKG_KARVO.SET_USUARIO.
QString usuarioAtuante(Session& s) {
    const auto& vars = s.state().vars;
    const auto it = vars.find(QStringLiteral("PKG_KARVO.USUARIO"));
    return it != vars.end() ? it->second.toString() : s.user();
}

// CANCELAR_NFE(p_id_nota, p_reimprime,
// p_justificativa, p_data, p_motivo, p_id_recepcao_produto,
// p_sequencial_pedido_destino): the database side of an NF-e cancellation.
//
// Rule: the note the NF-e issues is cancelled, in the caller's transaction:
// - an entry note through KARVO_PEC.PKG_ACERTO.CANCELAR_NOTA with p_reimprime
//   as its answer (1: a copy takes the note's place for its settlement);
// - an outgoing note goes to 'C' (through KARVO_VEN.PKG_PEDIDO.
//   CANCELAR_NOTA_SAIDA when it belongs to an order, which marks the order for
//   a new note when p_reimprime is 1; a manual note's, origin 'A', with the
//   date, the acting user and the justification, its open titles written off
//   as cancelled, type 'N', on that date); a receivable title of the note (by
//   its key or its link) with money received refuses with ORA-20005 and
//   nothing is changed.
// The NF-e row records the justification, the acting user (PKG_KARVO.
// SET_USUARIO, else the session's), the reason ('D' the buyer gave up, 'N'
// invoiced again), the physical reception and the destination order. Its
// situation, protocol, date and XML are the console's to write.
// Called again for a note it cancelled (the row stamped with the user and the
// note in 'C'), it changes nothing. An unknown NF-e raises ORA-20001.
QVariant cancelarNfe(CallContext& c) {
    Session& s = c.session;
    const QVariant id = packages::numberArg(c.arg(0));
    const QVariant reimprimeArg = packages::numberArg(c.arg(1));
    const int reimprime = reimprimeArg.isNull() ? 0 : reimprimeArg.toInt();
    const Params pid{{QStringLiteral("I"), id}};

    auto q = s.prepare(QStringLiteral("SELECT USUARIO_CANCELAMENTO, "
                                      "  (SELECT MAX(NE.SEQUENCIAL_NOTA_ENTRADA) FROM KARVO_MAT.NOTA_ENTRADA NE "
                                      "    WHERE NE.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL OR (NVL(F.TIPO_DOCUMENTO, 1) = 0 "
                                      "      AND NE.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA)), "
                                      "  (SELECT MAX(NS.SEQUENCIAL_NOTA_SAIDA) FROM KARVO_MAT.NOTA_SAIDA NS "
                                      "    WHERE NS.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL OR (NVL(F.TIPO_DOCUMENTO, 1) = 1 "
                                      "      AND NS.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA)) "
                                      "  FROM KARVO_NFE.NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL = :I"));
    q->bind(QStringLiteral("I"), id);
    q->execute();
    if (!q->next())
        raiseApplicationError(20001, QStringLiteral("CANCELAR_NFE: nota fiscal %1 não existe").arg(c.arg(0).toString()));
    const bool carimbada = !q->value(0).toString().trimmed().isEmpty();
    const QVariant entrada = q->value(1);
    const QVariant saida = entrada.isNull() ? q->value(2) : QVariant();
    q.reset();

    const auto situacao = [&](const char* sql, const QVariant& nota) {
        return s.scalar(QLatin1String(sql), {{QStringLiteral("N"), nota}}).toString();
    };
    const bool origemCancelada =
        !entrada.isNull()
            ? situacao("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", entrada) == u"C"
        : !saida.isNull()
            ? situacao("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", saida) == u"C"
            : true;
    if (carimbada && origemCancelada) return {};

    if (!entrada.isNull() && !origemCancelada) {
        entry_notes::CancelaNotaAcerto(s, entrada, reimprime);
    } else if (!saida.isNull() && !origemCancelada) {
        const QVariant recebidos = packages::joinColumn(
            s,
            QStringLiteral("SELECT T.NUMERO_TITULO FROM KARVO_FIN.TITULO_RECEBER T WHERE (T.SEQUENCIAL_NOTA_SAIDA = :N "
                           "OR T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
                           "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = :N)) "
                           "AND KARVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER) > 0 "
                           "ORDER BY T.NUMERO_TITULO"),
            {{QStringLiteral("N"), saida}}, QStringLiteral(", "));
        if (!recebidos.isNull())
            raiseApplicationError(20005, QStringLiteral("A nota não pode ser cancelada: o(s) título(s) %1 já possui(em) "
                                                        "recebimento.")
                                             .arg(recebidos.toString()));
        const QVariant pedido =
            s.scalar(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                     {{QStringLiteral("N"), saida}});
        if (packages::karvo_nfe::NFeDeNotaAvulsa(s, id))
            packages::karvo_nfe::CancelaNotaAvulsa(s, saida, c.arg(3), usuarioAtuante(s), packages::textArg(c.arg(2)));
        else if (!pedido.isNull())
            s.execute(QStringLiteral("BEGIN KARVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:P, :N, :R); END;"),
                      {{QStringLiteral("P"), pedido}, {QStringLiteral("N"), saida}, {QStringLiteral("R"), reimprime}});
        else
            s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                      {{QStringLiteral("N"), saida}});
    }

    s.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET JUSTIFICATIVA_CANCELAMENTO = :J, "
                             "USUARIO_CANCELAMENTO = :U, MOTIVO_CANCELAMENTO = :M, ID_RECEPCAO_PRODUTO = :R, "
                             "SEQUENCIAL_PEDIDO_DESTINO = :D WHERE ID_NOTA_FISCAL = :I"),
              {{QStringLiteral("J"), packages::textArg(c.arg(2))},
               {QStringLiteral("U"), usuarioAtuante(s)},
               {QStringLiteral("M"), packages::textArg(c.arg(4)).left(1)},
               {QStringLiteral("R"), packages::numberArg(c.arg(5))},
               {QStringLiteral("D"), packages::numberArg(c.arg(6))},
               {QStringLiteral("I"), id}});
    return {};
}

}  // namespace

namespace packages::karvo_nfe {

void registraPkgNotaFiscal() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO"), false, 3, 3, {}, setarFormaEmissao},
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE"), false, 1, 1, {}, denegarNfeFacade},
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA"), false, 1, 1, {}, validaRegraTransportadora},
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA"), true, 1, 1, {}, linhaDigitavelNota},
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE"), false, 3, 3, {}, gerarNfe},
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE"), false, 7, 7, {}, cancelarNfe},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_nfe
}  // namespace hostdb
