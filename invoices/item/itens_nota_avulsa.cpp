/*
 * Checks the items of an outgoing invoice and keeps the note's totals and tax lines in step with
 * them. liga hangs the steps on an item's events: ChecaItem validates and completes the row before
 * posting, and the commit step shares out the discount, sums the stored rows with CalculaValores,
 * writes the sums with GravaTotais and generates the tax lines again. A failed check records the
 * page and field to show and throws RecusaNota, which stops the chain. New totals wait in
 * pendentes_ until the commit is done, and solta detaches the events.
 */
#include "invoices/item/itens_nota_avulsa.h"

#include "invoices/tax_lines/tributacao_nota_avulsa.h"

#include <cmath>
#include <stdexcept>

namespace invoices {

namespace {

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
QString texto(const QVariant& v) { return v.toString().trimmed(); }
// Two decimals, ties to even (ArredondaDecimais).
double arredonda2(double v) { return std::nearbyint(v * 100) / 100; }
// As a NUMBER(15,2) column keeps it.
double centavos(double v) { return std::round(v * 100) / 100; }

bool visivel(const ItemNotaAvulsa& i, const char* pagina) { return i.campos.value(QString::fromLatin1(pagina)).visivel; }

[[noreturn]] void recusa(ItemNotaAvulsa& i, RecusaNota::Tipo tipo, const QString& mensagem, const QString& campo,
                         const QString& pagina = {}, const QString& subPagina = {}, const QString& titulo = {}) {
    // An empty page or sub-page leaves the current one open. The position is stored on the item
    // before the throw, because nothing after it runs.
    if (!pagina.isEmpty()) i.paginaImpostos = pagina;
    if (!subPagina.isEmpty()) i.paginaComplemento = subPagina;
    i.foco = campo;
    throw RecusaNota(tipo, mensagem, campo, false, titulo);
}

// The nature edit of the visible tax page (FocaNaturezaOperacaoItem).
QString campoNatureza(ItemNotaAvulsa& i) {
    if (visivel(i, "tsImpostos")) {
        i.paginaImpostos = QStringLiteral("tsImpostos");
        return QStringLiteral("DBEdit15");
    }
    i.paginaImpostos = QStringLiteral("TabSheetComplemento");
    return QStringLiteral("DBEdit46");
}

// Old and new value compared with Null as 0.
QString comZero(const QVariant& v) { return vazio(v) ? QStringLiteral("0") : QString::number(v.toDouble(), 'g', 15); }
// Compares as text, so 1 and 01 differ here, while comZero sees 5102 and 5102.0 as equal.
QString textoComZero(const QVariant& v) { return vazio(v) ? QStringLiteral("0") : texto(v); }

// Fills the PIS description and keeps the COFINS situation equal to the PIS one. With tsImpostos
// visible COFINS is copied from PIS; otherwise a COFINS that differs is refused.
void descricaoPisCofins(hostdb::Session& s, ItemNotaAvulsa& i) {
    const bool padrao = visivel(i, "tsImpostos");
    const bool metodoB = i.metodo_pis_cofins == u"METODO_B";
    const QString campo = padrao ? QStringLiteral("DBEdit43") : QStringLiteral("DBEdit29");
    const QString pagina = padrao ? QStringLiteral("tsImpostos") : QStringLiteral("TabSheetComplemento");
    const QString sub = padrao ? QString() : QStringLiteral("tsPIS");
    const QString pis = i.item.texto("SITUACAO_TRIBUTARIA_PIS");
    if (pis.isEmpty()) {
        // Under METODO_B an empty situation on tsImpostos is not an error: the method's parameters
        // are run instead and no description is looked up.
        if (metodoB && padrao) {
            i.parametros_pis_cofins_metodo_b();
            return;
        }
        recusa(i, RecusaNota::Tipo::Erro, QStringLiteral("É necessário informar a situação tributária de PIS/COFINS!"),
               campo, pagina, sub);
    }
    // A code may have rows for more than one operation; the ordering puts the S row first, and the
    // first row is the one read.
    auto q = s.prepare(QStringLiteral("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                      "WHERE CODIGO_SITUACAO_PIS_COFINS = :C ORDER BY DECODE(OPERACAO,'S',0,1)"));
    q->bind("C", pis);
    q->execute();
    if (!q->next()) {
        if (padrao && metodoB) i.parametros_pis_cofins_metodo_b();
        recusa(i, RecusaNota::Tipo::Erro, QStringLiteral("Situação Tributária do PIS/COFINS não cadastrada!"), campo,
               pagina, sub);
    }
    i.item.set("DESCRICAO_SITUACAO_PIS", q->value(0));
    if (padrao) {
        i.item.set("SITUACAO_TRIBUTARIA_COFINS", i.item.v("SITUACAO_TRIBUTARIA_PIS"));
    } else if (i.item.texto("SITUACAO_TRIBUTARIA_COFINS") != pis) {
        recusa(i, RecusaNota::Tipo::Aviso,
               QStringLiteral("Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!"),
               QStringLiteral("DBEdit40"), QStringLiteral("TabSheetComplemento"), QStringLiteral("tsCOFINS"));
    }
}

}  // namespace

// Prepares a blank product row for the note. itens is the number of items already there, so with 3
// of them the new one gets CONTADOR 4.
void NovoItem(NotaLinha& item, const QVariant& nota, int itens) {
    item.set("SEQUENCIAL_NOTA_SAIDA", nota);
    for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "INSS", "IRRF", "ISS", "IPI", "ICMS",
                          "REDUCAO_BASE_ICMS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "IPI_VALOR",
                          "DESPESAS_ACESSORIAS", "ICMS_DIFERIDO", "PERCENTUAL_INDICE_MISTURA", "BASE_ICMS_MANUAL",
                          "BASE_ICMS_ST_MANUAL", "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL"})
        item.set(QString::fromLatin1(c), 0.0);
    item.set("TIPO", QStringLiteral("P"));
    item.set("CONTADOR", itens + 1);
    item.set("MODALIDADE_ICMS", 3);
    item.set("MOTREDADREM", 9);
}

// Acts just when the nature of operation is flagged as fuel. The product's material must then
// carry an ANP code, which is copied to the item with its description and the state taken from the
// note.
void itemCombustivel(hostdb::Session& s, ItemNotaAvulsa& i) {
    const QVariant cfop = s.scalar(QStringLiteral("SELECT NVL(CFOP_COMBUSTIVEL, 0) FROM KARVO_MAT.NATUREZA_OPERACAO "
                                                  "WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'"),
                                   {{"C", numero(i.item.v("CODIGO_NATUREZA_OPERACAO"))}});
    if (numero(cfop) != 1) return;
    auto q = s.prepare(QStringLiteral("SELECT M.CODIGO_PRODUTO_ANP, M.DESCRICAO_PRODUTO_ANP FROM KARVO_MAT.MATERIAL M "
                                      "  JOIN KARVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                                      " WHERE P.CODIGO_PRODUTO = :P"));
    q->bind("P", i.item.texto("CODIGO_PRODUTO"));
    q->execute();
    const bool existe = q->next();
    const QVariant anp = existe ? q->value(0) : QVariant();
    // A code of 0, or one that is not a number, is treated as missing.
    if (!existe || vazio(anp) || anp.toString().trimmed().toDouble() == 0) {
        const QString campo = visivel(i, "tsImpostos") ? QStringLiteral("DBEdit15") : QStringLiteral("DBEdit46");
        recusa(i, RecusaNota::Tipo::Erro,
               QStringLiteral("A natureza de operação informada é de notas fiscais de combustível e o produto informado "
                              "não possui um código ANP cadastrado. Por favor verifique!"),
               campo, visivel(i, "tsImpostos") ? QStringLiteral("tsImpostos") : QStringLiteral("TabSheetComplemento"));
    }
    i.item.set("CODIGO_PRODUTO_ANP", anp);
    i.item.set("DESCRICAO_PRODUTO_ANP", q->value(1));
    i.item.set("UF_CONSUMO", UfNota(s, i.item.v("SEQUENCIAL_NOTA_SAIDA")));
}

// With formulario false the recalculation and the validations are skipped, and the row gets just
// the final adjustments: negative DIFAL amounts, the copy of the ICMS rate and the ST operation.
// With it true a refusal leaves by exception, so the later steps do not run.
void ChecaItem(hostdb::Session& s, ItemNotaAvulsa& i, const ContextoItensNota& c, bool formulario) {
    NotaLinha& r = i.item;
    if (formulario) {
        // Recalculation comes first so that the checks below see current amounts.
        i.recalcula();
        const bool servicoEletronico = c.notaServicoEletronica == 1;
        // An electronic service note makes the item a service and skips the block below, with its
        // ICMS, IPI, nature, PIS/COFINS, fuel and stock checks. The count of assets still applies.
        if (servicoEletronico) r.set("TIPO", QStringLiteral("S"));
        if (!servicoEletronico) {
            const double diferido = numero(r.v("ICMS_DIFERIDO"));
            if (diferido > 100)
                recusa(i, RecusaNota::Tipo::Erro,
                       QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"),
                       QStringLiteral("DBEdit4icmsdiferido"), {}, {}, QStringLiteral("Atenção"));
            if (diferido < 0)
                recusa(i, RecusaNota::Tipo::Erro,
                       QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor "
                                      "verifique!"),
                       QStringLiteral("DBEdit4icmsdiferido"), {}, {}, QStringLiteral("Atenção"));
            // ICMS situation.
            const QVariant icms = s.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA "
                                                          "WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                                           {{"C", r.texto("CODIGO_SITUACAO_TRIBUTARIA")}});
            // The description is stored before the test, so an invalid code does not keep the
            // description of the former one.
            r.set("DESCRICAO_SITUACAO_TRIBUTARIA", icms);
            if (vazio(icms)) {
                const QString m = QStringLiteral("Situação tributária do ICMS não informada ou inválida!");
                if (visivel(i, "tsImpostos"))
                    recusa(i, RecusaNota::Tipo::Erro, m, QStringLiteral("DBEdit25"), QStringLiteral("tsImpostos"));
                if (visivel(i, "tsIVA"))
                    recusa(i, RecusaNota::Tipo::Erro, QStringLiteral("Rubro não informado ou inválido!"),
                           QStringLiteral("edtRubro"), QStringLiteral("TabSheetComplemento"), QStringLiteral("tsIVA"));
                recusa(i, RecusaNota::Tipo::Erro, m, QStringLiteral("DBEdit47"), QStringLiteral("TabSheetComplemento"),
                       QStringLiteral("tsICMS"));
            }
            // With tsIVA visible neither the IPI nor the PIS/COFINS situation is checked.
            const bool iva = visivel(i, "tsIVA");
            if (!iva) {
                const QVariant ipi = s.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA_IPI "
                                                             "WHERE CODIGO_SITUACAO_IPI = :C ORDER BY DECODE(OPERACAO,'S',0,1)"),
                                              {{"C", r.texto("SITUACAO_TRIBUTARIA_IPI")}});
                r.set("DESCRICAO_SITUACAO_IPI", ipi);
                if (vazio(ipi)) {
                    const bool padrao = visivel(i, "tsImpostos");
                    recusa(i, RecusaNota::Tipo::Erro, QStringLiteral("Situação tributária do IPI não informada ou inválida!"),
                           padrao ? QStringLiteral("DBEdit18") : QStringLiteral("DBEdit48"),
                           padrao ? QStringLiteral("tsImpostos") : QStringLiteral("TabSheetComplemento"),
                           padrao ? QString() : QStringLiteral("tsIPI"));
                }
            }
            // Nature of operation against the states.
            if (!vazio(r.v("CODIGO_NATUREZA_OPERACAO"))) {
                const QString codigo = QString::number(numero(r.v("CODIGO_NATUREZA_OPERACAO")), 'f', 0);
                try {
                    ChecaNaturezaSaida(s, codigo, c.ufEmpresa, c.nota, QString());
                } catch (const RecusaNota& e) {
                    // The refusal is thrown again with its type and message plus a field to focus.
                    // campoNatureza changes paginaImpostos, and recusa takes the page by
                    // reference, so it sees the new page whichever argument is evaluated first.
                    recusa(i, e.tipo, e.mensagem, campoNatureza(i), i.paginaImpostos);
                }
                r.set("DESCRICAO_NATUREZA_OPERACAO",
                      s.scalar(QStringLiteral("SELECT NOME FROM KARVO_MAT.NATUREZA_OPERACAO "
                                              "WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'"),
                               {{"C", codigo.toDouble()}}));
            }
            // Guideline price.
            if (!r.texto("CODIGO_PRODUTO").isEmpty()) {
                const QVariant pauta = s.scalar(
                    QStringLiteral("SELECT IP.PRECO FROM KARVO_VEN.ITEM_PRECO IP "
                                   "  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
                                   " WHERE IP.SEQUENCIAL_TABELA_PRECO = (SELECT TABELA_PAUTA FROM KARVO.CONFIG_KARVO) "
                                   "   AND P.CODIGO_PRODUTO = :P AND IP.PRECO > 0"),
                    {{"P", r.texto("CODIGO_PRODUTO")}});
                // Without a positive guideline price the value is cleared. With one it is filled
                // in just when still 0, so a value already on the item is kept.
                if (pauta.isNull()) r.set("VALOR_UNITARIO_PAUTA", 0.0);
                else if (numero(r.v("VALOR_UNITARIO_PAUTA")) == 0) r.set("VALOR_UNITARIO_PAUTA", pauta.toDouble());
            }
            // Assets.
            if (i.v_controle_patrimonial == 1) {
                if (!vazio(r.v("CODIGO_OBJETO_CUSTO_BEM")) &&
                    s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C "
                                            "AND ATIVO = 1"),
                             {{"C", numero(r.v("CODIGO_OBJETO_CUSTO_BEM"))}})
                            .toInt() == 0)
                    recusa(i, RecusaNota::Tipo::Erro, QStringLiteral("Objeto de Custo não está ativo! "),
                           QStringLiteral("DBEditObjetoCusto"));
                // An empty write-off type passes, and the transfer class is demanded just when the
                // asset operation is T.
                if (!vazio(r.v("ID_TIPO_BAIXA_BEM")) && i.operacao_controle_patrimonial == u"T" &&
                    s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.TIPO_BAIXA_BEM WHERE ID_TIPO_BAIXA_BEM = :T "
                                            "AND CLASSIFICACAO = 'T'"),
                             {{"T", numero(r.v("ID_TIPO_BAIXA_BEM"))}})
                            .toInt() == 0)
                    recusa(i, RecusaNota::Tipo::Erro,
                           QStringLiteral("É necessário informar um Tipo de Baixa de Transferência! "),
                           QStringLiteral("DBEditTipoBaixa"));
                // ID_BEM is looked up from the code at each check, so it follows a changed
                // CODIGO_BEM.
                r.set("ID_BEM", s.scalar(QStringLiteral("SELECT ID_BEM FROM KARVO_FIS.BEM WHERE CODIGO_BEM = :C"),
                                         {{"C", r.v("CODIGO_BEM")}}));
            }
            if (!i.ValidaProdutoServico()) throw RecusaNota(RecusaNota::Tipo::Silenciosa, QString());
            if (!iva) descricaoPisCofins(s, i);
            if (r.texto("TIPO") == u"P") itemCombustivel(s, i);
            const double almoxarifado = numero(r.v("CODIGO_ALMOXARIFADO"));
            // A warehouse of 0 or Null means none was given, so no stock record is required.
            if (almoxarifado != 0 &&
                s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = :A "
                                        "AND CODIGO_MATERIAL = :M"),
                         {{"A", almoxarifado}, {"M", numero(r.v("CODIGO_MATERIAL"))}})
                        .toInt() == 0)
                recusa(i, RecusaNota::Tipo::Aviso,
                       QStringLiteral("Almoxarifado não cadastrado para este material, verifique o cadastro de "
                                      "Materiais na Aba Estoque."),
                       QString());
        }
        // An item that has no key yet cannot have assets linked to it, so the count is 0 without a
        // query.
        const int bens =
            vazio(r.v("SEQUENCIAL_ITEM_NOTA_SERVICO"))
                ? 0
                : s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_SERVICO_BEM "
                                          "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I"),
                           {{"I", r.v("SEQUENCIAL_ITEM_NOTA_SERVICO")}})
                      .toInt();
        if (bens > numero(r.v("QUANTIDADE")))
            recusa(i, RecusaNota::Tipo::Aviso,
                   QStringLiteral("A quantidade de bens não pode ser maior que a quantidade total de itens!"),
                   QStringLiteral("DBEdit2"));
    }
    // DIFAL amounts can come out negative, as when the item's ICMS exceeds the tax at the internal
    // rate; they are stored as 0.
    for (const char* col : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
        if (numero(r.v(QString::fromLatin1(col))) < 0) r.set(QString::fromLatin1(col), 0.0);
    r.set("ALIQUOTA_ICMS_NFE", r.v("ICMS"));
    const bool naturezaMudou = comZero(r.antigo("CODIGO_NATUREZA_OPERACAO")) != comZero(r.v("CODIGO_NATUREZA_OPERACAO"));
    const bool stMudou = textoComZero(r.antigo("OPERACAO_ST_DIEF")) != textoComZero(r.v("OPERACAO_ST_DIEF"));
    // The default ST operation is applied when the nature changed and the operation itself did
    // not, so a value chosen in the same edit is not overwritten.
    if (naturezaMudou && !stMudou) {
        const double imposto = numero(r.v("VALOR_ICMS_ST")) + numero(r.v("VALOR_ICMS_ST_RETIDO"));
        // DECODE picks OPERACAO_ST_DIEF_SEM when the two ST amounts add up to 0, and
        // OPERACAO_ST_DIEF otherwise.
        r.set("OPERACAO_ST_DIEF",
              s.scalar(QStringLiteral("SELECT DECODE(:V, 0, O.OPERACAO_ST_DIEF_SEM, O.OPERACAO_ST_DIEF) "
                                      "  FROM KARVO_MAT.NATUREZA_OPERACAO O WHERE O.TIPO_NATUREZA IN ('DE') "
                                      "   AND O.CODIGO_NATUREZA_OPERACAO = :C"),
                       {{"V", imposto}, {"C", numero(r.v("CODIGO_NATUREZA_OPERACAO"))}}));
    }
}

// The sharing is done by the package in the database, so the caller has to read the items again to
// see its result.
void RateiaDesconto(hostdb::Session& s, const QVariant& nota) {
    s.execute(QStringLiteral("BEGIN /*PRG#4488*/ KARVO_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO(:SEQUENCIAL_NOTA); END;"),
              {{"SEQUENCIAL_NOTA", nota}});
}

// Sums the stored items of a note and returns the columns to write. A key left out of the map
// means that the column keeps its value, as with DESCONTO_VALOR when there is no discount.
QVariantMap CalculaValores(hostdb::Session& s, const QVariantMap& nota, double incideIss, int lancarItemValorTotal,
                           int notaComplementar) {
    const QVariant chave = nota.value("SEQUENCIAL_NOTA_SAIDA");
    double produtos = 0, peso = 0, quantidade = 0, inss = 0, irrf = 0, iss = 0, ipi = 0, st = 0, mono = 0;
    // Discounts recorded for the note as a whole start the sum; those of the items are added in
    // the loop.
    double desconto = numero(s.scalar(QStringLiteral("SELECT SUM(VALOR) FROM KARVO_MAT.NOTA_SAIDA_DESCONTO "
                                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                                      {{"N", chave}}));
    auto q = s.prepare(QStringLiteral(
        "SELECT /*PRG#4488*/ CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, PESO, VALOR_TOTAL, DESCONTO_VALOR, "
        "       DESCONTO_PERCENTUAL, INSS, IRRF, ISS, IPI, IPI_VALOR, VALOR_ICMS_ST, VICMSMONORETEN "
        "  FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"));
    q->bind("N", chave);
    q->execute();
    while (q->next()) {
        const bool kg = texto(q->value(0)).toUpper() == u"KG";
        const double qt = numero(q->value(1)), vu = numero(q->value(2)), ps = numero(q->value(3)),
                     vt = numero(q->value(4)), dv = numero(q->value(5)), dp = numero(q->value(6));
        // A complementary note with the total-value option takes VALOR_TOTAL as it stands.
        // Otherwise an item is worth quantity × price rounded to cents, so 3 at 1.50 give 4.50, or
        // weight × price passed through Truncar when its unit is KG.
        if (lancarItemValorTotal == 1 && notaComplementar == 1) produtos += vt;
        else if (!kg) produtos += arredonda2(qt * vu);
        else produtos += ItemNotaAvulsa::Truncar(ps * vu);
        // An amount takes precedence over a percentage, so an item with both is not discounted
        // twice.
        if (dv > 0) desconto += dv;
        else if (dp > 0) desconto += dp * ItemNotaAvulsa::Truncar(ps * vu) / 100;
        peso += ps;
        quantidade += qt;
        // INSS, IRRF and ISS are percentages of the item's VALOR_TOTAL: 11 on 1000 gives 110.
        if (numero(q->value(7)) > 0) inss += vt * numero(q->value(7)) / 100;
        if (numero(q->value(8)) > 0) irrf += vt * numero(q->value(8)) / 100;
        if (numero(q->value(9)) > 0) iss += vt * numero(q->value(9)) / 100;
        const double taxaIpi = numero(q->value(10));
        // Without a rate the stored IPI_VALOR is used. With one the tax is computed, so 10 on 5
        // units at 20 gives 10; for KG the weight takes the place of the quantity.
        if (taxaIpi <= 0) ipi += numero(q->value(11));
        else ipi += taxaIpi / 100 * (kg ? ps : qt) * vu;
        st += numero(q->value(12));
        mono += numero(q->value(13));
    }
    QVariantMap r;
    // When the items add up to nothing, the note's own product total serves the sums below and is
    // not returned, so that column is not rewritten.
    if (produtos <= 0) produtos = numero(nota.value("TOTAL_PRODUTOS"));
    else r.insert("TOTAL_PRODUTOS", produtos);
    double valorIpi = numero(nota.value("VALOR_IPI"));
    if (ipi >= 0) {
        valorIpi = ipi;
        r.insert("VALOR_IPI", ipi);
    }
    const double deducaoIss = incideIss == 1 ? iss : 0;
    // Income tax is deducted when it is above 10 and ignored otherwise: products of 1000 and IPI
    // of 50 give 1035 with an IRRF of 15, but 1050 with an IRRF of 10.
    double total = irrf > 10 ? produtos + ipi - irrf - inss - desconto - deducaoIss
                             : valorIpi + produtos - inss - desconto - deducaoIss;
    if (st > 0) total += st;
    const double despesas = numero(nota.value("DESPESAS_ACESSORIAS"));
    if (despesas > 0) total += despesas;
    if (mono > 0) total += mono;
    // Deductions larger than the rest would leave a negative total, which is returned as 0.
    if (total < 0) total = 0;
    r.insert("VALOR_TOTAL", total);
    r.insert("VICMSMONORETEN", mono);
    if (desconto > 0) r.insert("DESCONTO_VALOR", desconto);
    r.insert("PESO_BRUTO", peso);
    r.insert("PESO_LIQUIDO", peso);
    r.insert("QUANTIDADE_VOLUMES", quantidade);
    r.insert("VALOR_ICMS_ST", st);
    return r;
}

// Writes the map as a single UPDATE whose column names are the keys, so a key must name a column
// of NOTA_SAIDA, and none may be N, which binds the note's key.
void GravaTotais(hostdb::Session& s, const QVariant& nota, const QVariantMap& totais) {
    static const QStringList dinheiro = {"TOTAL_PRODUTOS", "VALOR_IPI", "VALOR_TOTAL", "DESCONTO_VALOR",
                                         "VALOR_ICMS_ST", "VICMSMONORETEN"};
    QStringList sets;
    hostdb::Params p{{"N", nota}};
    for (auto it = totais.cbegin(); it != totais.cend(); ++it) {
        sets << it.key() + " = :" + it.key();
        const double v = it.value().toDouble();
        // Money columns are rounded to cents; weights and volumes go as summed.
        p.emplace_back(it.key(), dinheiro.contains(it.key()) ? centavos(v) : v);
    }
    if (sets.isEmpty()) return;
    // Exactly one row must change, so a note that does not exist raises an error instead of losing
    // the totals silently.
    if (s.execute(QStringLiteral("UPDATE /*PRG#4488*/ KARVO_MAT.NOTA_SAIDA SET %1 WHERE SEQUENCIAL_NOTA_SAIDA = :N")
                      .arg(sets.join(", ")),
                  p) != 1)
        throw std::runtime_error("os totais da nota não foram gravados");
}

// ---------------------------------------------------------------- the detail's hooks

QString ItensNotaAvulsa::codigoPais() {
    return s_.scalar(QStringLiteral("SELECT P.CODIGO_PAIS FROM KARVO_FIS.PAIS P JOIN KARVO_FIS.EMPRESA E "
                                    "ON E.ID_PAIS = P.ID_PAIS WHERE E.CODIGO_EMPRESA = :E"),
                     {{"E", ctx.codigoEmpresa}})
        .toString()
        .trimmed();
}

bool ItensNotaAvulsa::GerarTributacaoNota(int reprocesso) {
    // The qualified name is needed because the member of the same name hides the free function.
    const bool gerou = invoices::GerarTributacaoNota(s_, ctx.nota, ctx.utilizaNfe, reprocesso, perguntaReprocessar);
    if (reabreTributacao) reabreTributacao();
    return gerou;
}

// The caller's view of the note supplies the fallback values, but its key is taken from ctx.
// Without an item both flags count as 0, so the products are valued from quantity or weight.
QVariantMap ItensNotaAvulsa::totais(const ItemNotaAvulsa* item) {
    QVariantMap nota = notaAtual ? notaAtual() : QVariantMap{};
    nota.insert("SEQUENCIAL_NOTA_SAIDA", ctx.nota);
    return CalculaValores(s_, nota, ctx.incideIss, item ? item->v_lancar_item_valor_total : 0,
                          item ? item->v_nota_complementar : 0);
}

// Hands the totals over at once and does not store them, unlike ItemOnCommit.
QVariantMap ItensNotaAvulsa::Calcula_Valores(const ItemNotaAvulsa* item) {
    const QVariantMap t = totais(item);
    if (aplicaTotais) aplicaTotais(t);
    return t;
}

// The order matters: the discount is shared out before the totals are summed from the stored rows,
// and the totals are stored before the tax lines are generated again. pendentes_ is set last, so a
// failure on the way leaves no new totals waiting.
void ItensNotaAvulsa::ItemOnCommit(ItemNotaAvulsa& item) {
    RateiaDesconto(s_, ctx.nota);
    if (reabreItens) reabreItens();
    const QVariantMap t = totais(&item);
    GravaTotais(s_, ctx.nota, t);
    GerarTributacaoNota(1);
    pendentes_ = t;
}

// The handlers hold this object, and several also the item, by reference, so both must stay alive
// until solta removes them.
void ItensNotaAvulsa::liga(ItemNotaAvulsa& item) {
    gravou = false;
    // Without a formularioVisivel callback the form counts as visible, so the full validation
    // runs.
    item.BeforePost = [this, &item] { ChecaItem(s_, item, ctx, formularioVisivel ? formularioVisivel() : true); };
    item.AfterPost = [this] {
        gravou = true;
        // After a post the tax lines are generated here for country code 55 alone, while a
        // deletion generates them whatever the country.
        if (codigoPais() == u"55") GerarTributacaoNota(0);
    };
    // The item's export rows are removed first, so that none is left behind pointing to a deleted
    // item.
    item.BeforeDelete = [this, &item] {
        s_.execute(QStringLiteral("DELETE FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I"),
                   {{"I", item.item.v("SEQUENCIAL_ITEM_NOTA_SERVICO")}});
    };
    item.AfterDelete = [this] { GerarTributacaoNota(0); };
    item.OnCommit = [this, &item](int) { ItemOnCommit(item); };
    // Totals left pending by a former item must not be applied to this one.
    pendentes_.reset();
    item.AfterCommit = [this] {
        // aplicaTotais waits for the commit, so totals of a change that was not committed are not
        // handed over. The reset keeps a later commit from applying them twice.
        if (pendentes_ && aplicaTotais) aplicaTotais(*pendentes_);
        pendentes_.reset();
    };
}

// Clears the handlers set by liga and must run before the item or this object goes away. gravou
// keeps its value, so the outcome can still be read afterwards.
void ItensNotaAvulsa::solta(ItemNotaAvulsa& item) {
    item.BeforePost = nullptr;
    item.AfterPost = nullptr;
    item.BeforeDelete = nullptr;
    item.AfterDelete = nullptr;
    item.OnCommit = nullptr;
    item.AfterCommit = nullptr;
}

}  // namespace invoices
