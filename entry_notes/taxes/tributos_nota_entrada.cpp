/*
 * Works out an entry note's totals and decides whether its nature of operation, items and tax
 * types are acceptable. The arithmetic takes plain values, while the lookups and checks run Oracle
 * SQL on the session the caller passes in. A refusal travels as a message string, empty meaning
 * accepted, and an undecided value as an empty optional. ChecaItemDescricao ends in
 * ValidaPisCofinsItem, and ValidaNaturezaOperacao compares the results of the two UF lookups. No
 * mutable state is kept between calls.
 */
#include "entry_notes/taxes/tributos_nota_entrada.h"

#include <cmath>

namespace entry_notes {

namespace {

// A null result can mean no row or a null column. A caller that must tell them apart wraps the
// column in NVL, as ValidaNaturezaOperacao does.
QVariant primeira(hostdb::Session& s, const QString& sql, const hostdb::Params& p, int coluna = 0) {
    auto q = s.prepare(sql);
    for (const auto& [k, v] : p) q->bind(k, v);
    q->execute();
    return q->next() ? q->value(coluna) : QVariant();
}

// An empty string counts as null, as it does in Oracle. A numeric zero does not, so a typed rate
// of 0 is a filled field.
bool nulo(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); }

}  // namespace

// The unit must be exactly "KG"; "kg" is charged by quantity. At 2.50 a unit, weight 100 and
// quantity 4, "KG" gives 250 and anything else 10. The product is not rounded here.
double ValorTotalItem(const QString& unidade, double unitario, double peso, double quantidade) {
    return unitario * (unidade == QLatin1String("KG") ? peso : quantidade);
}

// Halves round away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double Centavos(double valor) { return std::round(valor * 100.0) / 100.0; }

// Sums the items, lets settlements replace the gross on a species note, then takes one of three
// paths: flag other than 1, flag 1 with a positive item sum, or flag 1 without one, which keeps
// the header values.
std::optional<ValoresNota> CalculaValores(const EntradaValores& e) {
    if (!e.servico && e.encerrado) return std::nullopt;
    double p = 0, g = 0, w = 0, o = 0;
    for (const auto& i : e.itens) {
        p += i.valor;
        if (e.servico) w += i.peso;
    }
    // The gross equals the item sum unless a species note has settlements; then their gross
    // amounts take its place, while p still feeds totalProdutos.
    g = p;
    if (!e.servico && !e.acertos.empty()) {
        g = 0;
        for (const auto& a : e.acertos) {
            g += a.bruto;
            o += a.icmsOrigem;
        }
    }
    const double inac = e.integracaoInac != 0 ? e.totalImpostos : 0;
    ValoresNota v;
    v.totalProdutos = e.totalProdutos;
    v.valorTotal = e.valorTotal;
    v.despesasAcessorias = e.despesasAcessorias;
    // Items of 150 with 10 withheld and no settlement give totalProdutos 140 and valorTotal 150:
    // the withholding lowers only the products here. The accessory expenses become the
    // settlements' origin ICMS, 0 when there are none.
    if (e.valorLiquidoTotalNota != 1) {
        v.despesasAcessorias = o;
        v.totalProdutos = p - e.creditados;
        v.valorTotal = g - inac;
    } else if (p > 0) {
        v.totalProdutos = p;
        // Items 1000, discount 50, freight 30, expenses 20, IPI 10 and 15 withheld give 995,
        // before the other taxes are taken off when integracaoInac is set.
        v.valorTotal = p - e.descontos + e.frete + e.despesasAcessorias + e.valorIpi - e.creditados - inac;
    }
    // Weights are summed for service notes only, so a species note gets 0 in both fields.
    v.pesoBruto = v.pesoLiquido = w;
    return v;
}

// Same formula as the flag 1 path of CalculaValores, but starting from the header's totalProdutos
// instead of the item sum. Products of 0 give a total of 0 even with freight or IPI present; that
// is a decided value, unlike nullopt.
std::optional<double> ValorTotalCabecalho(const EntradaValores& e) {
    if ((!e.servico && e.encerrado) || e.valorLiquidoTotalNota != 1) return std::nullopt;
    if (e.totalProdutos == 0) return 0.0;
    return e.totalProdutos - e.descontos + e.frete + e.despesasAcessorias + e.valorIpi - e.creditados -
           (e.integracaoInac != 0 ? e.totalImpostos : 0);
}

double ImpostosCreditados(hostdb::Session& s, const QVariant& nota) {
    // SUM over no rows is NULL, which NVL turns into 0, so a note without such rows needs no
    // special case.
    return s
        .scalar("SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) valor FROM KARVO_MAT.TRIBUTACAO_ENTRADA "
                "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND IMPOSTO_CALCULADO = 1 AND CODIGO_TIPO_IMPOSTO IN (11, 5)",
                {{"N", nota}})
        .toDouble();
}

QString UFEmpresa(hostdb::Session& s, const QVariant& empresa) {
    return s.scalar("SELECT UF FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}).toString();
}

QString UFEntidade(hostdb::Session& s, const QVariant& entidade, const QVariant& propriedade) {
    // With property 0 or null every property of the entity joins, and the ORDER BY makes the
    // lowest id win. If that one leads to no city, the entity's own UF is used, even when a later
    // property has a city. The outer joins keep the entity's row when it has no property or the
    // given one is not its own.
    return primeira(s,
                    "SELECT NVL(C.UF, E.UF) FROM KARVO_VEN.ENTIDADE E "
                    "LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL P ON P.ID_ENTIDADE = E.ID_ENTIDADE "
                    "AND (P.ID_PROPRIEDADE_RURAL = :P OR NVL(:P, 0) = 0) "
                    "LEFT JOIN KARVO_FIN.CEP Z ON Z.CEP = P.CEP "
                    "LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = Z.CODIGO_CIDADE "
                    "WHERE E.ID_ENTIDADE = :E ORDER BY P.ID_PROPRIEDADE_RURAL",
                    {{"E", entidade}, {"P", propriedade}})
        .toString();
}

qint64 NumeroNatureza(const QString& texto) {
    bool ok = false;
    // Surrounding spaces are dropped, but the rest must be a whole number: " 5102 " gives 5102 and
    // "51a" gives 0.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString ValidaNaturezaOperacao(hostdb::Session& s, const QString& natureza, const QVariant& entidade,
                               const QVariant& propriedade, const QVariant& empresa) {
    const QString fornecedor = UFEntidade(s, entidade, propriedade), casa = UFEmpresa(s, empresa);
    // NVL turns an empty type into a blank, so a null here means that no entry nature has this
    // code. A nature without a type goes on and is refused by the UF tests.
    const QVariant tipo = primeira(s,
                                   "SELECT NVL(TIPO_NATUREZA, ' ') FROM KARVO_MAT.NATUREZA_OPERACAO "
                                   "WHERE CODIGO_NATUREZA_OPERACAO = :N AND OPERACAO = 'E'",
                                   {{"N", NumeroNatureza(natureza)}});
    if (tipo.isNull()) return QString::fromUtf8("Natureza de Operação inexistente !");
    const QString t = tipo.toString();
    // Equal UFs are tested first, and two empty ones count as equal. A company in PR therefore
    // needs "DE" for a PR supplier, "EI" for one marked EX and "FE" for one in SP.
    if (casa == fornecedor) {
        if (t != QLatin1String("DE"))
            return QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
    } else if (fornecedor == QLatin1String("EX")) {
        if (t != QLatin1String("EI"))
            return QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    } else if (t != QLatin1String("FE")) {
        return QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    }
    return {};
}

QString NomeNatureza(hostdb::Session& s, const QString& natureza) {
    return s
        .scalar("SELECT NOME FROM KARVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :N AND OPERACAO = 'E'",
                {{"N", NumeroNatureza(natureza)}})
        .toString();
}

// The first query picks the company's in-state or out-of-state nature and the region of the
// supplier's UF; the second finds the first matching ICMS group item. A company without a
// PARAMETROS row gets nothing, because that join is an inner one.
std::optional<std::pair<QString, QString>> SituacaoPadrao(hostdb::Session& s, const QVariant& nota) {
    auto q = s.prepare(
        "SELECT DECODE(NVL(C.UF, N.UF), E.UF, P.NATUREZA_DENTRO_ESTADO, P.NATUREZA_FORA_ESTADO), UE.CODIGO_REGIAO_UF "
        "FROM KARVO_MAT.NOTA_ENTRADA N "
        "JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL R ON R.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KARVO_FIN.CEP Z ON Z.CEP = R.CEP "
        "LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = Z.CODIGO_CIDADE "
        "LEFT JOIN KARVO_MAT.ESTADO UE ON UE.UF = NVL(C.UF, N.UF) "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
    q->bind("NOTA", nota);
    q->execute();
    if (!q->next()) return std::nullopt;
    // Both values are read out before the first statement is released. If either is null, the
    // equality tests of the next query match no row and the result is nullopt.
    const QVariant natureza = q->value(0), regiao = q->value(1);
    q.reset();
    auto g = s.prepare(
        "SELECT S.CODIGO_SITUACAO_TRIBUTARIA, S.DESCRICAO FROM KARVO_VEN.ITEM_GRUPO_ICMS G, "
        "KARVO_FIS.SITUACAO_TRIBUTARIA S WHERE S.CODIGO_SITUACAO_TRIBUTARIA = G.CODIGO_SITUACAO_TRIBUTARIA "
        "AND G.CODIGO_NATUREZA_OPERACAO = :N AND G.DESTINO = :D ORDER BY G.ID_ITEM_GRUPO_ICMS");
    g->bind("N", natureza);
    g->bind("D", regiao);
    g->execute();
    if (!g->next()) return std::nullopt;
    return std::pair{g->value(0).toString(), g->value(1).toString()};
}

QString ValidaPisCofinsItem(hostdb::Session& s, const Campo& campo) {
    if (s.scalar("SELECT METODO_PIS_COFINS FROM KARVO.CONFIG_KARVO").toString() == QLatin1String("METODO_A")) return {};
    // The array order decides which message the user sees first, since the loop stops at the first
    // empty field.
    static const std::pair<const char*, const char*> exigidos[] = {
        {"CODIGO_BASE_CREDITO_PISCOFINS", "a Base de Crédito"},
        {"CODIGO_TIPO_CREDITO_PISCOFINS", "o Tipo de Crédito"},
        {"SITUACAO_TRIBUTARIA_PIS", "a Situação Tributária"},
        {"BASE_CALCULO_PIS", "a Base de Cálculo"},
        {"ALIQUOTA_PERCENTUAL_PIS", "a Alíquota Pis"},
        {"VALOR_PIS_NFE", "o Valor do PIS"},
        {"ALIQUOTA_PERCENTUAL_COFINS", "a Alíquota Cofins"},
        {"VALOR_COFINS_NFE", "o Valor do Cofins"},
        {"CRED_PRESUMIDO_PISCOFINS", "o Crédito Presumido Pis/Cofins"},
    };
    for (const auto& [coluna, nome] : exigidos)
        if (nulo(campo(coluna)))
            return QString::fromUtf8("É necessário informar %1 no Detalhes do Item da Nota de Entrada na Aba Pis/Cofins ! ")
                .arg(QString::fromUtf8(nome));
    return {};
}

QVariant ClassificacaoFiscal(hostdb::Session& s, const QVariant& codigo) {
    if (nulo(codigo)) return {};
    // MIN picks the lowest id when a code is repeated, and returns one null row when the code is
    // unknown.
    return s.scalar("SELECT MIN(ID_CLASSIFICACAO_FISCAL) FROM KARVO_FIS.CLASSIFICACAO_FISCAL "
                    "WHERE CODIGO_CLASSIFICACAO = :C",
                    {{"C", codigo}});
}

QString ChecaItemDescricao(hostdb::Session& s, const Campo& campo) {
    auto q = s.prepare(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM KARVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C");
    q->bind("C", campo("CODIGO_SITUACAO_TRIBUTARIA"));
    q->execute();
    if (!q->next())
        return QString::fromUtf8("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
    if (q->value(0).toInt() == 1 && campo("ALIQUOTA_ICMS").toDouble() <= 0)
        return QString::fromUtf8("A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
    q.reset();
    // The sort puts the 'E' row first, so a code registered for several operations passes if one
    // of them is entry. If the first row is not 'E', none is.
    auto p = s.prepare(
        "SELECT OPERACAO, NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) "
        "FROM KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :C ORDER BY "
        "DECODE(OPERACAO, 'E', 0, 1)");
    p->bind("C", campo("SITUACAO_TRIBUTARIA_PIS"));
    p->execute();
    if (!p->next())
        return QString::fromUtf8("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
    if (p->value(0).toString() != QLatin1String("E"))
        return QString::fromUtf8(
            "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!");
    // Rates and values must be positive only for type 1 without the zero-rate mark. Other
    // situations may carry zeros, though ValidaPisCofinsItem can still refuse empty fields.
    if (p->value(1).toInt() == 1 && p->value(2).toInt() == 0) {
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            if (campo(c).toDouble() <= 0)
                return QString::fromUtf8("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!");
        for (const char* c : {"VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
            if (campo(c).toDouble() <= 0)
                return QString::fromUtf8("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!");
    }
    return ValidaPisCofinsItem(s, campo);
}

double ImpostoCreditado(int tipo, double aliquota, double base, double digitado) {
    // A rate of 1.5 on a base of 2000 gives 30. The result is not rounded to the cent.
    return tipo == 5 || tipo == 6 ? digitado : aliquota / 100.0 * base;
}

bool TipoImpostoValido(hostdb::Session& s, const QVariant& tipo, const QString& codigoPais) {
    return s
               .scalar("SELECT COUNT(*) FROM KARVO_FIS.TIPO_IMPOSTO T, KARVO_FIS.PAIS_TIPO_IMPOSTO PT, KARVO_FIS.PAIS P "
                       "WHERE T.CODIGO_TIPO_IMPOSTO = :T AND T.ENTRADA = 1 AND PT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO "
                       "AND P.ID_PAIS = PT.ID_PAIS AND P.CODIGO_PAIS = :P",
                       {{"T", tipo}, {"P", codigoPais}})
               .toInt() > 0;
}

bool ImpostoAutomatico(int tipo) { return tipo == 1 || tipo == 2 || tipo == 3 || tipo == 4 || tipo == 11; }

QString TextoTributacao(int tipo) {
    switch (tipo) {
    case 1: return QStringLiteral("Tributado");
    case 2: return QStringLiteral("Isentas");
    case 3: return QStringLiteral("Outras");
    case 4: return QString::fromUtf8("Diferença");
    case 5: return QString::fromUtf8("Substituição Tributária");
    default: return {};
    }
}

// The call is spliced into the block as text, so it must bring its own closing semicolon; values
// go through params. The COMMIT inside the block also makes permanent whatever the session had
// pending when the caller already had a transaction open.
void ExecutaTributacao(hostdb::Session& s, const QString& chamada, const hostdb::Params& params) {
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        s.execute(QStringLiteral("BEGIN ") + chamada + QStringLiteral(" COMMIT; END;"), params);
    } catch (...) {
        // Only a transaction begun here is rolled back; a caller's own is left to the caller, who
        // receives the same exception. The inTransaction test is repeated because the block may
        // have ended the transaction itself.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
    if (propria && s.inTransaction()) s.commit();
}

}  // namespace entry_notes
