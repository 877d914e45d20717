/*
 * Runs the read-only tests that decide whether a lot may go to billing, plus one UPDATE of the
 * items' situation letter. The tests share no state: they get the session and a filled input
 * struct, query the database, and return the refusal text or nothing, so showing the text and
 * stopping the operation fall to the caller. Contract, discount and completeness come first, then
 * the grid rows, then live against dead heads and the commission, and in each function the first
 * failure hides the later ones. The price check also returns the letter the items should take,
 * which AtualizaSituacaoItens writes when the caller asks for it.
 */
#include "purchase/orders/release/checagens_liberacao.h"

#include <data/format.h>
#include <hostdb/hostdb.h>

namespace purchase {

namespace {

// Null counts as 0, so an empty parameter reads as switched off and an empty price as 0. Tests
// that must tell empty from zero, such as the commission's, look at isNull() instead.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Strictly above, so that equal prices pass whatever their last binary digit.
bool acima(double a, double b) { return a > b + 1e-9; }

// Closing line shared by the refusals that stop the release; the discount refusal adds it by hand
// because its text already has several lines.
const QString kInterrompido = QStringLiteral("Processo Interrompido");

QString interrompido(const QString& texto) { return linhas({texto, kInterrompido}); }

}  // namespace

// The separator is character 13 alone, with no line feed, and no separator follows the last line.
QString linhas(const QStringList& l) { return l.join(QChar(13)); }

// Joins run from the pen's lot row through the receiving item to the receiving and its order, and
// ID_LOTE_ABATE IS NULL keeps the pens that no lot has taken. The inner joins also require a
// species, both owners and a rural property, so a pen lacking one of them is not listed. TRUNC on
// both sides compares calendar days, whatever the time of day. Rows are not made distinct: a pen
// with two unallocated rows appears twice. Pen 12 with species Boi gives "12 - ( Boi )".
QStringList curraisNaoAlocados(hostdb::Session& s, const QVariant& ordem, const QVariant& empresa,
                               const QVariant& dataAbate) {
    auto q = s.prepare(QString::fromUtf8(
        "SELECT LC.CURRAL, E.DESCRICAO FROM KARVO_PEC.LOTE_ABATE_CURRAL LC "
        "JOIN KARVO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO "
        "JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = IR.ID_ESPECIE_GADO "
        "JOIN KARVO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO "
        "JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO "
        "JOIN KARVO_VEN.ENTIDADE EO ON EO.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
        "JOIN KARVO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO "
        "JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL "
        "WHERE LC.ID_LOTE_ABATE IS NULL AND O.ID_ORDEM_COMPRA_GADO = :O AND O.CODIGO_EMPRESA = :E "
        "AND TRUNC(O.DATA_ABATE) = TRUNC(:D) ORDER BY LC.ID_LOTE_ABATE_CURRAL"));
    q->bind("O", ordem);
    q->bind("E", empresa);
    q->bind("D", dataAbate);
    q->execute();
    QStringList l;
    while (q->next()) l << q->value(0).toString() + " - ( " + q->value(1).toString() + " )";
    return l;
}

// An empty list gives an empty string, which ExisteCurralNaoAlocado reads as "nothing to warn
// about". Otherwise each pen takes its own line between the heading and the closing advice, with
// blank lines as spacing.
QString avisoCurraisNaoAlocados(const QStringList& currais) {
    if (currais.isEmpty()) return {};
    QStringList l{QString::fromUtf8("Atenção!"), QString(), QString::fromUtf8("Existe Curral não alocado para o Abate:")};
    l << currais << QString() << QString::fromUtf8("Verifique a Escala do Abate!");
    return linhas(l);
}

// Both columns must be filled in the same row, so a closing date without its user still counts as
// open. An unknown or null lot matches no row, counts 0 and is reported as not closed.
bool loteEncerradoNoAbate(hostdb::Session& s, const QVariant& lote) {
    return s.scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L "
                    "AND DATA_ENCERRAMENTO IS NOT NULL AND USUARIO_ENCERRAMENTO IS NOT NULL",
                    {{"L", lote}})
               .toInt() > 0;
}

QString avisoLoteNaoEncerrado() {
    return linhas({QString::fromUtf8("Atenção!! "), QString(),
                   QString::fromUtf8("Este lote não pode ser liberado para o faturamento, pois não foi encerrado no "
                                     "Abate.")});
}

// The contract parameter has two active modes: 1 applies the settlement test only to orders that
// carry a contract id, 2 applies it to every order. The id is queried only in mode 1, because the
// comparison before it short-circuits.
std::optional<QString> checaContratoDescontosCompletude(hostdb::Session& s, const EntradaLiberacao& e) {
    // 1. A contract order's settlement must be released.
    const bool contrato = (e.utilizaContratoMp == 1 &&
                           num(s.scalar("SELECT ID_CONTRATO_MP FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                                        "WHERE ID_ORDEM_COMPRA_GADO = :O",
                                        {{"O", e.ordem}})) > 0) ||
                          e.utilizaContratoMp == 2;
    // A null release flag is read as 0, so an order whose settlement was never marked is refused
    // just like one marked 0.
    if (contrato &&
        num(s.scalar("SELECT NVL(LIBERADO_PARA_ACERTO, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                     "WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", e.ordem}})) == 0)
        return interrompido(QString::fromUtf8(
            "Atenção! Ordem de Compra não liberada para acerto, verifique na aba Preço Contratual."));
    // 2. Every priced combination of any lot of the order has its discount negotiated.
    if (e.controleDesconto == 1) {
        // The search goes over the whole order, not just the lot being released: a missing
        // discount in a sister lot blocks this one too. A combination is classification,
        // typification and carcass quality, and all three must match one discount table linked to
        // the order. The left join keeps classifications without a species in the result, shown
        // with an empty species name.
        auto q = s.prepare(QString::fromUtf8(
            "SELECT E.DESCRICAO, C.DESCRICAO, T.DESCRICAO, Q.DESCRICAO FROM KARVO_PEC.LOTE_ABATE_PRECO P "
            "JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE "
            "JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM "
            "LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
            "JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO "
            "JOIN KARVO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA "
            "WHERE L.ID_ORDEM_COMPRA_GADO = :O AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OT "
            "JOIN KARVO_PEC.TABELA_DESCONTO TD ON TD.ID_TABELA_DESCONTO = OT.ID_TABELA_DESCONTO "
            "WHERE OT.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
            "AND TD.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM "
            "AND TD.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO AND TD.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA) "
            "ORDER BY E.DESCRICAO, C.DESCRICAO, T.DESCRICAO, Q.DESCRICAO"));
        q->bind("O", e.ordem);
        q->execute();
        // A row here is a missing negotiation, so finding none is the good outcome. Only the first
        // in alphabetical order is named; after it is registered, the next attempt may name
        // another.
        if (q->next())
            return linhas({QString::fromUtf8("Operação não permitida! Não existe negociação de desconto cadastrada "
                                             "para a "),
                           QString::fromUtf8("Espécie: ") + q->value(0).toString(),
                           QString::fromUtf8("Classificação: ") + q->value(1).toString(),
                           QString::fromUtf8("Tipificação: ") + q->value(2).toString(),
                           QString::fromUtf8("Qualidade: ") + q->value(3).toString(), kInterrompido});
    }
    // 3. The lot's price rows of the order's weight kind, rendering and empty rows aside.
    auto q = s.prepare(QString::fromUtf8(
        "SELECT NVL(SUM(CASE WHEN NVL(ROUND(P.VALOR_UNITARIO, 2), 0) <= 0 THEN 1 ELSE 0 END), 0), "
        "NVL(SUM(CASE WHEN P.ID_ESPECIE_GADO_NOTA IS NULL THEN 1 ELSE 0 END), 0), "
        "NVL(SUM(CASE WHEN P.ESPECIE_PAUTA IS NULL THEN 1 ELSE 0 END), 0), "
        "NVL(SUM(CASE WHEN P.DESCONTO IS NULL THEN 1 ELSE 0 END), 0), "
        "NVL(SUM(CASE WHEN NVL(TRUNC(P.PESO_LIQUIDO), 0) <= 0 THEN 1 ELSE 0 END), 0) "
        "FROM KARVO_PEC.LOTE_ABATE_PRECO P JOIN KARVO_PEC.TIPIFICACAO_GADO T "
        "ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO "
        "WHERE P.ID_LOTE_ABATE = :L AND P.TIPO_PESO = :TP AND P.QUANTIDADE > 0 AND NVL(T.GRAXARIA, 0) <> 1"));
    q->bind("L", e.lote);
    // TIPO_PESO is 'M' for a dead-weight order and 'V' for a live-weight one, so rows of the other
    // kind do not hold up the release.
    q->bind("TP", e.pesoMorto ? "M" : "V");
    q->execute();
    // Aggregates without GROUP BY yield one row even when no price row matches, and NVL turns the
    // empty sums into 0. A lot without matching rows therefore passes this step. The sums count
    // offending rows after rounding: a unit price of 0.004 rounds to 0.00 and is refused, 0.01
    // passes; a net weight of 0.9 truncates to 0 and is refused, 1.2 passes.
    if (!q->next()) return std::nullopt;
    const bool loteC =
        s.scalar("SELECT SITUACAO_LOTE FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", e.lote}})
            .toString() == QLatin1String("C");
    // The texts are tied by position to the five sums of the query above: text i explains column
    // i. A column added, removed or moved there needs the same change here and in the loop's bound
    // and its test for index 1.
    const char* kTextos[] = {
        "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.",
        "Existe Classificação sem Espécie Nota Preenchida.",
        "Existe Classificação sem Espécie Pauta Preenchida.",
        "Existe Classificação sem Desconto Preenchido.",
        "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero.",
    };
    for (int i = 0; i < 5; ++i) {
        // A missing entry-note species (column 1) matters only for a lot whose SITUACAO_LOTE is
        // 'C'; for other lots that count is ignored.
        if (i == 1 && !loteC) continue;
        if (num(q->value(i)) > 0) return interrompido(QString::fromUtf8(kTextos[i]));
    }
    return std::nullopt;
}

// Works on rows the caller copied from the grid, without touching the database. An empty list
// passes.
std::optional<QString> checaLinhasGrade(const std::vector<LinhaGrade>& linhasGrade) {
    for (const LinhaGrade& l : linhasGrade) {
        // Species are compared as numbers with null as 0: two empty values count as equal, while
        // an empty one against species 5 is refused.
        if (num(l.especiePauta) != num(l.especie))
            return interrompido(QString::fromUtf8("Existe Espécie Pauta diferente da Espécie Abatida."));
        if (l.tipificacao.trimmed().isEmpty())
            return interrompido(QString::fromUtf8("Tipificação das Pesagens não informada."));
    }
    return std::nullopt;
}

// Both tests depend on the order: the head count runs only for live weight, the commission only
// when its field is shown. The caller runs this after the completeness and grid checks.
std::optional<QString> checaVivoMortoComissao(hostdb::Session& s, const EntradaLiberacao& e) {
    // 5. A live-weight order: per entry-note species, no more dead heads than live ones.
    if (!e.pesoMorto) {
        // Heads are summed per entry-note species in the two weight kinds, and dead rows count
        // only when they have weight. Grouping by id as well as description keeps two species of
        // the same name apart. With 20 live heads, 20 dead ones pass and 21 are refused; fewer
        // dead than live also passes.
        auto q = s.prepare(
            "SELECT E.DESCRICAO, NVL(SUM(CASE WHEN P.TIPO_PESO = 'V' THEN P.QUANTIDADE END), 0), "
            "NVL(SUM(CASE WHEN P.TIPO_PESO = 'M' AND P.PESO > 0 THEN P.QUANTIDADE END), 0) "
            "FROM KARVO_PEC.LOTE_ABATE_PRECO P JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA "
            "WHERE P.ID_LOTE_ABATE = :L GROUP BY E.ID_ESPECIE_GADO, E.DESCRICAO ORDER BY E.DESCRICAO");
        q->bind("L", e.lote);
        q->execute();
        while (q->next())
            if (num(q->value(2)) > num(q->value(1)))
                return interrompido(QString::fromUtf8("Quantidades divergentes entre peso vivo e peso morto da Espécie ") +
                                    q->value(0).toString() + ".");
    }
    // 6. A commission shown on the lots page must be typed; 0 passes.
    if (e.comissaoVisivel && e.valorComissao.isNull())
        return interrompido(QString::fromUtf8(
            "É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para Faturamento!"));
    return std::nullopt;
}

// The statement filters by order alone, so items of every species in it change together. It
// neither begins nor commits a transaction; libera calls it inside its own so that the letter and
// the lot's release stand or fall together.
void AtualizaSituacaoItens(hostdb::Session& s, const QVariant& ordem, const QString& letra) {
    s.execute("UPDATE KARVO_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = :S WHERE id_ordem_compra_gado = :O",
              {{"S", letra}, {"O", ordem}});
}

// Nothing is written here; the two result fields carry the outcome. Both empty means the check
// does not apply. A warning without a letter means no usable payment form, a warning with "A"
// means a price was refused, and "L" without a warning means the prices passed.
ResultadoPrecos validaLiberacaoPrecos(hostdb::Session& s, const EntradaPrecos& e) {
    ResultadoPrecos r;
    // 1. Only with price releases, contracts or the quota of method 'F'.
    if (!(e.utilizaLiberacaoPreco == 1 || e.utilizaContratoMp > 0 ||
          (e.validarCotaOc == 1 && e.validarCotaMetodo == QLatin1String("F"))))
        return r;
    // 2. The payment kind: cash when the order has a cash form.
    auto f = s.prepare(
        "SELECT (SELECT COUNT(DISTINCT FORMA_PAGAMENTO) FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
        "WHERE ID_ORDEM_COMPRA_GADO = :O AND FORMA_PAGAMENTO = 'VI') AVISTA, "
        "(SELECT COUNT(DISTINCT FORMA_PAGAMENTO) FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
        "WHERE ID_ORDEM_COMPRA_GADO = :O AND FORMA_PAGAMENTO = 'PR') APRAZO FROM DUAL");
    f->bind("O", e.ordem);
    f->execute();
    const bool temForma = f->next();
    const double avista = temForma ? num(f->value(0)) : 0, aprazo = temForma ? num(f->value(1)) : 0;
    if (avista == 0 && aprazo == 0) {
        r.aviso = QString::fromUtf8("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!");
        return r;
    }
    // The count is over distinct values already filtered to 'VI', so it can only be 0 or 1. An
    // order with both cash and term forms is thus judged entirely by its cash prices.
    const bool vista = avista == 1;
    // 3. The quota and the releases are dated alike.
    const QDateTime data = e.cotaAbateDataDigitacao != 0 ? e.data : e.dataAbate;
    // The first refused row ends the whole check, and "A" goes with its warning so that the caller
    // can mark the items as awaiting a release.
    auto recusa = [&r](const QString& texto) {
        r.aviso = texto;
        r.itens = QStringLiteral("A");
        return r;
    };
    auto formata = [](double v) { return FormatFloat("###,###0.00", v); };
    for (const LinhaPreco& l : e.linhas) {
        // Reset for each row, so no quota or limit carries over from the previous one. With the
        // quota check off, the quotas stay at 0 and only a release can raise the limit.
        double cotaVista = 0, cotaPrazo = 0, limiteVista = 0, limitePrazo = 0;
        // 4.1 The quota of the day, newest first.
        if (e.validarCotaOc == 1) {
            auto q = s.prepare(
                "SELECT I.PRECO_AVISTA, I.PRECO_APRAZO FROM KARVO_PEC.COTA_COMPRA_GADO C "
                "JOIN KARVO_PEC.ITEM_COTA_COMPRA_GADO I ON I.ID_COTA_COMPRA_GADO = C.ID_COTA_COMPRA_GADO "
                "WHERE TRUNC(C.DATA) = TRUNC(:D) AND C.CODIGO_EMPRESA = :E AND I.ID_ESPECIE_GADO = :ESP AND I.UF = :UF "
                "ORDER BY C.ID_COTA_COMPRA_GADO DESC");
            // The day is the order's issue date when COTA_ABATE_DATA_DIGITACAO is on and its
            // slaughter date otherwise; the release query below binds the same day.
            q->bind("D", data);
            q->bind("E", e.empresa);
            q->bind("ESP", l.especie);
            q->bind("UF", e.uf);
            q->execute();
            if (!q->next()) return recusa(QString::fromUtf8("Não Existe Cota Cadastrada para esta Data!"));
            cotaVista = num(q->value(0));
            cotaPrazo = num(q->value(1));
            // This step tests the original unit price against the quota; the steps below test the
            // current unit price. Equality passes: 300.00 against a quota of 300.00 goes on,
            // 300.01 is refused.
            if (vista ? acima(l.valorUnitarioOriginal, cotaVista) : acima(l.valorUnitarioOriginal, cotaPrazo))
                return recusa(QString::fromUtf8("O Valor Negociado Ultrapassa o valor da cota ") +
                              formata(vista ? cotaVista : cotaPrazo) + " !");
        }
        // 4.2 The release in force: the highest key of the order's quota
        // releases and the row's price releases.
        auto q = s.prepare(
            "SELECT ID_LIBERACAO_COTA CHAVE, VALOR_ARROBA_LIBERADO VALOR, FORMA_PAGAMENTO FROM KARVO_PEC.LIBERACAO_COTA "
            "WHERE CODIGO_EMPRESA = :E AND ID_ORDEM_COMPRA_GADO = :O AND ID_ESPECIE_GADO = :ESP "
            "AND FORMA_PAGAMENTO = :F AND TRUNC(DATA_VENCIMENTO) = TRUNC(:D) "
            "UNION ALL SELECT ID_LOTE_ABATE_PRECO_LIBERADO, PRECO_LIBERADO, 'V' FROM KARVO_PEC.LOTE_ABATE_PRECO_LIBERADO "
            "WHERE ID_LOTE_ABATE_PRECO = :P ORDER BY 1 DESC");
        q->bind("E", e.empresa);
        q->bind("O", e.ordem);
        q->bind("ESP", l.especie);
        // The payment kind and the due day restrict only the quota releases. The row's own price
        // releases, the second half of the union, are found by the row id alone.
        q->bind("F", vista ? "VI" : "PR");
        q->bind("D", data);
        q->bind("P", l.id);
        q->execute();
        const bool liberacao = q->next();
        // The release's value becomes the limit of the payment kind in use, even if it is lower
        // than the quota; a null value gives a limit of 0.
        if (liberacao) (vista ? limiteVista : limitePrazo) = num(q->value(1));
        // 4.3 Above its computed price, a row needs a release beyond the quota.
        const bool acimaCalculado = acima(l.valorUnitario, l.unitarioCalculado);
        // Take a quota of 300 and a computed price of 290. A price of 295 without a release gets
        // the quota as its limit and passes; 305 without a release is refused. With a release of
        // 310, 305 passes and 312 is refused, the message naming 310. A price of 285 is not above
        // the computed one, so it passes whatever the limit.
        const double cota = vista ? cotaVista : cotaPrazo;
        double& limite = vista ? limiteVista : limitePrazo;
        if (acima(l.valorUnitario, cota) && acimaCalculado && !liberacao)
            return recusa(QString::fromUtf8("É Necessário Fazer a Liberação de Preço para este Lote!"));
        if (!liberacao && acimaCalculado) limite = cota;
        // 4.4 The final test against the limit.
        if (acima(l.valorUnitario, limite) && acimaCalculado)
            return recusa(QString::fromUtf8(vista ? "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é "
                                                  : "Valor ultrapassa a Liberação de Preço! O Valor à Prazo permitido é ") +
                          formata(limite));
    }
    // Reached only when no row was refused, which includes an empty row list.
    r.itens = QStringLiteral("L");
    return r;
}

}  // namespace purchase
