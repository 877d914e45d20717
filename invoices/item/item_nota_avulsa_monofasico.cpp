// The item's monophasic fuel ICMS (ad rem amounts per unit of the taxable
// quantity) and its DIFAL (single or double base).
#include "invoices/item/item_nota_avulsa.h"

#include <cmath>

namespace invoices {

namespace {

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Round(value × 10^n) / 10^n, ties to even.
double arredondaDecimais(int casas, double valor) {
    // nearbyint follows the floating-point rounding mode in force, which by default sends ties to
    // even. With casas 4, 1.23456 is scaled to 12345.6, rounded to 12346 and returned as 1.2346.
    const double f = std::pow(10.0, casas);
    return std::nearbyint(valor * f) / f;
}

const char* const kPainel[] = {"BEdt_qBCMonoReten", "BEdt_adRemICMSReten", "Edt_vICMSMonoReten",
                               "Edt_qBCMonoRet",    "Edt_adRemICMSRet",    "Edt_vICMSMonoRet"};

}  // namespace

// ---------------------------------------------------------------- monophasic

// Flagged monophasic in the situation table, three characters or more, and
// ending in 02, 15, 53 or 61.
bool ItemNotaAvulsa::tributacaoMonofasica(const QString& situacao) {
    // The length and suffix tests come before the query, so a code that cannot qualify costs no
    // database access. Text that is not a number converts to 0 and is refused too.
    if (situacao.size() < 3) return false;
    const int sufixo = situacao.right(2).toInt();
    if (sufixo != 2 && sufixo != 15 && sufixo != 53 && sufixo != 61) return false;
    return s_.scalar(QStringLiteral("SELECT NVL(TRIBUTACAO_MONOFASICA,0) FROM KARVO_FIS.SITUACAO_TRIBUTARIA"
                                    " WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                     {{"C", situacao}})
               .toInt() == 1;
}

int ItemNotaAvulsa::tributacaoMonofasicaProduto() {
    if (vazio(item.v("SEQUENCIAL_PRODUTO"))) return 0;
    return s_.scalar(QStringLiteral("SELECT KARVO_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA(:S, 'P') FROM DUAL"),
                     {{"S", item.v("SEQUENCIAL_PRODUTO")}})
        .toInt();
}

QString ItemNotaAvulsa::sufixoSituacao() const { return t("CODIGO_SITUACAO_TRIBUTARIA").right(2); }

void ItemNotaAvulsa::zera(std::initializer_list<const char*> colunas) {
    for (const char* c : colunas) poe(c, 0.0);
}

// Loads the rates for the item's product, customer region and situation, then stores those the
// situation uses and zeroes the amounts that do not apply to it. CalculaICMSMonofasico reads these
// columns back, so the rates have to be stored before it runs.
void ItemNotaAvulsa::CarregaParametrosMonofasico() {
    // The members outlive a call, so they are reset first: when the query finds no row, rates
    // loaded for another product must not reach this item.
    V_AliquotaAdRemICMSRetidoAnteriormente = V_AliquotaReducaoAdRemICMS = V_AliquotaICMSDiferido =
        V_AliquotaAdRemICMS = V_IndiceMistura = V_AliquotaDestino = 0;
    V_MotivoReducaoAdRem = 9;
    // PR is the product on the item and P a product of the same material; the ICMS group, mixing
    // index and ANP code come from P. The group's line has to match both region and situation.
    const auto g = linha(QStringLiteral(
                             "SELECT NVL(I.ADREMICMSRETEN,0) ADREMICMSRETEN, NVL(I.ADREMICMSRET,0) ADREMICMSRET,"
                             "       NVL(I.REDUCAO,0) REDUCAO, I.ALIQUOTA, NVL(I.MOTREDADREM,9) MOTREDADREM,"
                             "       NVL(I.ICMS_DIFERIDO,0) ALIQUOTA_ICMS_DIFERIDO_RET, NVL(I.ALIQUOTA_DESTINO,0) ALIQUOTA_DESTINO,"
                             "       NVL(P.INDICE_MISTURA,0) INDICE_MISTURA, P.CODIGO_PRODUTO_ANP"
                             "  FROM KARVO_VEN.ITEM_GRUPO_ICMS I, KARVO_VEN.PRODUTO P, KARVO_VEN.PRODUTO PR, KARVO_MAT.MATERIAL MA"
                             " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS"
                             "   AND P.CODIGO_MATERIAL = MA.CODIGO_MATERIAL AND PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL"
                             "   AND PR.CODIGO_PRODUTO = :PRODUTO AND I.DESTINO = :DESTINO"
                             "   AND I.CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO"),
                         {{"PRODUTO", t("CODIGO_PRODUTO")},
                          {"DESTINO", regiaoCliente()},
                          {"SITUACAO", t("CODIGO_SITUACAO_TRIBUTARIA")}});
    QVariant anp = 0;
    if (!g.isEmpty()) {
        V_AliquotaAdRemICMSRetencao = g.value("ADREMICMSRETEN").toDouble();  // loaded, not used
        V_AliquotaAdRemICMSRetidoAnteriormente = g.value("ADREMICMSRET").toDouble();
        V_AliquotaReducaoAdRemICMS = g.value("REDUCAO").toDouble();
        V_MotivoReducaoAdRem = g.value("MOTREDADREM").toInt();
        V_AliquotaICMSDiferido = g.value("ALIQUOTA_ICMS_DIFERIDO_RET").toDouble();
        V_AliquotaAdRemICMS = g.value("ALIQUOTA").toDouble();
        V_AliquotaDestino = g.value("ALIQUOTA_DESTINO").toDouble();
        V_IndiceMistura = g.value("INDICE_MISTURA").toDouble();
        anp = g.value("CODIGO_PRODUTO_ANP");
    }
    // Panel visibility follows the product and not the situation, so it is settled before the
    // early return below.
    ExibeTributacaoMonofasica(tributacaoMonofasicaProduto() == 1);

    if (!tributacaoMonofasica(t("CODIGO_SITUACAO_TRIBUTARIA"))) {
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                         "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
        poe("MOTREDADREM", 9);
        return;
    }
    const QString sufixo = sufixoSituacao();
    if (sufixo == "02") {
        poe("ICMS", V_AliquotaAdRemICMS);
        poe("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                         "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    } else if (sufixo == "15") {
        // The reduction is a percentage of the ad rem rate: 1.5 reduced by 10 gives 1.5 - 0.15 =
        // 1.35 in ICMS, while ADREMICMSRETEN keeps the full 1.5.
        poe("ICMS", arredondaDecimais(4, V_AliquotaAdRemICMS - V_AliquotaAdRemICMS * V_AliquotaReducaoAdRemICMS / 100));
        poe("ADREMICMSRETEN", arredondaDecimais(4, V_AliquotaAdRemICMS));
        poe("REDUCAO_BASE_ICMS", V_AliquotaReducaoAdRemICMS);
        poe("MOTREDADREM", V_MotivoReducaoAdRem);
        poe("PERCENTUAL_INDICE_MISTURA", V_IndiceMistura);
        poe("PERCENTUAL_DESTINO", V_AliquotaDestino);
        poe("CODIGO_PRODUTO_ANP", anp);
        zera({"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (sufixo == "53") {
        poe("ICMS", V_AliquotaAdRemICMS);
        poe("REDUCAO_BASE_ICMS", V_AliquotaReducaoAdRemICMS);
        poe("ICMS_DIFERIDO", V_AliquotaICMSDiferido);
        poe("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                         "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    } else if (sufixo == "61") {
        // The tax was retained at an earlier stage, so the item's own rate is 0 and the earlier
        // rate goes to ADREMICMSRET.
        poe("ICMS", 0.0);
        poe("ADREMICMSRET", V_AliquotaAdRemICMSRetidoAnteriormente);
        poe("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
                         "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    }
}

// The captions change whether or not the panel is shown, because ICMS holds an amount per unit in
// these situations instead of a percentage. The fields are enabled or disabled just when the panel
// is visible.
void ItemNotaAvulsa::ExibeTributacaoMonofasica(bool visivel) {
    mostra(QStringLiteral("Pn_TributacaoMonofasica"), visivel);
    const QString c = t("CODIGO_SITUACAO_TRIBUTARIA");
    const bool mono = c == "002" || c == "015" || c == "053" || c == "061";
    campos["lblAliquotaICMS"].legenda = mono ? QStringLiteral("Valor ad rem") : QStringLiteral("Alíquota");
    campos["lblPercentualICMS"].legenda = mono ? QString() : QStringLiteral("%");
    campos["lblBaseICMS"].legenda = mono ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo");
    campos["lblValorICMS"].legenda = mono ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto");
    if (visivel) HabilitaCamposMonofasicos(c.right(2));
}

void ItemNotaAvulsa::HabilitaCamposMonofasicos(const QString& sufixo) {
    if (!tributacaoMonofasica(t("CODIGO_SITUACAO_TRIBUTARIA"))) {
        // Situation 61 closes this field, so leaving the regime has to open it again.
        liga(QStringLiteral("DBEdit6"), true);
        for (const char* c : kPainel) liga(QString::fromLatin1(c), false, CorCampo::Menu);
        return;
    }
    bool ok = false;
    const int s = sufixo.toInt(&ok);
    if (!ok || (s != 2 && s != 15 && s != 53 && s != 61)) return;
    // These fields and the panel are switched off before the situation's own field is opened, so
    // one opened by an earlier situation cannot stay editable. DBEdit4icmsdiferido is in this list
    // and is reopened for 53, which makes the order matter.
    for (const char* c : {"DBEdit10", "DBEdit4icmsdiferido", "DBEditaliqdeson", "DBEditvldeson"})
        liga(QString::fromLatin1(c), false, CorCampo::Menu);
    for (const char* c : kPainel) liga(QString::fromLatin1(c), false, CorCampo::Menu);
    if (s == 15) liga(QStringLiteral("BEdt_adRemICMSReten"), true);
    if (s == 53) liga(QStringLiteral("DBEdit4icmsdiferido"), true);
    if (s == 61) {
        liga(QStringLiteral("Edt_adRemICMSRet"), true);
        liga(QStringLiteral("DBEdit6"), false, CorCampo::Menu);
    }
}

// Converts the item's quantity into the taxable unit of the product's fiscal classification, since
// the ad rem rate multiplies that unit: 2500 KG against TON gives 2.5.
double ItemNotaAvulsa::QuantidadeTributavel() {
    const QString u = t("CODIGO_UNIDADE_MEDIDA").toUpper();
    const QString tributavel =
        vazio(item.v("SEQUENCIAL_PRODUTO"))
            ? QString()
            : s_.scalar(QStringLiteral("SELECT C.UNIDADE_TRIBUTAVEL FROM KARVO_VEN.PRODUTO P, KARVO_FIS.CLASSIFICACAO_FISCAL C"
                                       " WHERE C.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL AND P.SEQUENCIAL_PRODUTO = :S"),
                        {{"S", item.v("SEQUENCIAL_PRODUTO")}})
                  .toString()
                  .trimmed()
                  .toUpper();
    const double q = n("QUANTIDADE");
    if (tributavel == "TON" && u == "KG") return q > 0 ? q / 1000 : 0;
    if (tributavel == "G" && u == "KG") return q > 0 ? q * 1000 : 0;
    if (tributavel == "KG" && u == "MC") return 0;
    return q;  // the same unit, or a pair without a factor
}

void ItemNotaAvulsa::CalculaICMSMonofasico() {
    if (!tributacaoMonofasica(t("CODIGO_SITUACAO_TRIBUTARIA")) || vazio(item.v("SEQUENCIAL_PRODUTO"))) return;
    ExibeTributacaoMonofasica(tributacaoMonofasicaProduto() == 1);
    const double q = QuantidadeTributavel();
    auto r = [](double x) { return RedondaValores(x, 2); };
    // A base typed by hand is kept in situations 02, 15 and 53, and the tax is computed on it.
    // Situation 61 ignores the flag.
    const bool manual = n("BASE_ICMS_MANUAL") == 1;
    const QString sufixo = sufixoSituacao();
    if (sufixo == "02") {
        if (!manual) poe("BASE_CALCULO_ICMS", q);
        poe("VALOR_ICMS_NFE", r(n("ICMS") * n("BASE_CALCULO_ICMS")));
    } else if (sufixo == "15") {
        const double mistura = n("PERCENTUAL_INDICE_MISTURA") / 100;
        // The mixed share comes off the base: 100 with an index of 25 gives 75.
        if (!manual) poe("BASE_CALCULO_ICMS", r(q - q * mistura));
        poe("VALOR_ICMS_NFE", r(n("ICMS") * n("BASE_CALCULO_ICMS")));
        // A mixing index of 100 % leaves no divisor: nothing is retained.
        poe("QBCMONORETEN", mistura < 1 ? r(n("BASE_CALCULO_ICMS") / (1 - mistura) * mistura) : 0.0);
        // With that base of 75, QBCMONORETEN is 75 / 0.75 × 0.25 = 25, and a rate of 1.5 retains
        // 37.50. The quantity is derived from the base and not from q, so a base typed by hand
        // carries through.
        poe("VICMSMONORETEN", r(n("ADREMICMSRETEN") * n("QBCMONORETEN")));
        const QString anp = t("CODIGO_PRODUTO_ANP");
        const double destino = n("PERCENTUAL_DESTINO");
        // A share above 2 is taken as a percentage and any other positive one as the factor
        // itself, so 60 and 0.6 both scale the amount by 0.6.
        if (destino > 0 && (anp == "420102004" || anp == "420102005" || anp == "420105001"))
            poe("VICMSMONORETEN", r(n("VICMSMONORETEN") * (destino / (destino > 2 ? 100 : 1))));
    } else if (sufixo == "53") {
        if (!manual) poe("BASE_CALCULO_ICMS", q);
        // These three writes build on one another through the item, so their order matters: 1000
        // units at 1.5 make 1500, a deferral of 20 takes 300, and 1200 is left as the tax.
        poe("VICMSMONOOP", r(n("ICMS") * n("BASE_CALCULO_ICMS")));
        poe("VICMSMONODIF", n("ICMS_DIFERIDO") <= 0 ? 0.0 : r(n("ICMS_DIFERIDO") / 100 * n("VICMSMONOOP")));
        poe("VALOR_ICMS_NFE", r(n("VICMSMONOOP") - n("VICMSMONODIF")));
    } else if (sufixo == "61") {
        poe("BASE_CALCULO_ICMS", 0.0);
        poe("VALOR_ICMS_NFE", 0.0);
        poe("QBCMONORET", q);
        poe("VICMSMONORET", r(n("ADREMICMSRET") * n("QBCMONORET")));
    }
}

// ---------------------------------------------------------------- DIFAL

QString ItemNotaAvulsa::FormaDifalConsumidorFinal() {
    const QVariant forma = s_.scalar(QStringLiteral("SELECT NVL(I.FORMA_DIFAL_CONSUMIDOR_FINAL,'N')"
                                                    "  FROM KARVO_VEN.ITEM_GRUPO_ICMS I, KARVO_VEN.PRODUTO P"
                                                    " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS"
                                                    "   AND P.CODIGO_PRODUTO = :PRODUTO AND I.DESTINO = :DESTINO"
                                                    "   AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                                     {{"PRODUTO", t("CODIGO_PRODUTO")},
                                      {"DESTINO", regiaoCliente()},
                                      {"CATEGORIA", notaV("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    // NVL covers a Null column and this test a query without a row; both lead to N.
    return forma.isNull() ? QStringLiteral("N") : forma.toString();
}

// Chooses between no DIFAL (N), single base (U) and double base (D), and splits the difference
// between the destination and origin states by PERCENTUAL_ICMS_INTER_PART.
void ItemNotaAvulsa::CalculaDifal() {
    if (!entidadeAberta) AbreEntidade();
    QString F = FormaDifalConsumidorFinal();
    if (item.v("PERCENTUAL_ICMS_INTER_PART").isNull() || n("PERCENTUAL_ICMS_INTER_PART") <= 0)
        poe("PERCENTUAL_ICMS_INTER_PART", 100.0);
    // Without an internal rate or an ICMS rate there is no difference to compute. This exit comes
    // before the guard object exists, so it has to write N itself.
    if (n("ALIQ_ICMS_INTERNA_UF_DESTINO") <= 0 || n("ICMS") <= 0 || n("PERCENTUAL_ICMS_INTER_PART") <= 0) {
        zera({"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"});
        poe("FORMA_CALCULO_DIFAL", "N");
        return;
    }
    if (item.v("PERCENTUAL_COMBATE_POBREZA").isNull() || n("PERCENTUAL_COMBATE_POBREZA") <= 0)
        poe("PERCENTUAL_COMBATE_POBREZA", 0.0);
    poe("ALIQUOTA_ICMS_INTER", n("ICMS"));

    // From here on the form is written whatever happens.
    struct Forma {
        ItemNotaAvulsa& i;
        QString& f;
        // The destructor runs on each later exit, including the throw for a rate of 100, and reads
        // F through the reference, so it sees what was assigned after construction. A destination
        // amount of 0 turns the form into N. F is declared earlier and is therefore still alive
        // here.
        ~Forma() {
            if (i.n("VALOR_ICMS_INTER_UF_DESTINO") == 0) f = QStringLiteral("N");
            i.poe("FORMA_CALCULO_DIFAL", f);
        }
    } forma{*this, F};

    auto R = [](double x) { return RedondaValores(x, 2); };
    const double interna = n("ALIQ_ICMS_INTERNA_UF_DESTINO"), pobreza = n("PERCENTUAL_COMBATE_POBREZA");
    bool simples = false;
    // A non-contributor gets the single base whatever the ICMS group says; a contributor who is a
    // final consumer follows the group's U or D. The rest get zeros, with a notice if the group
    // says N or nothing.
    if (naoContribuinteEntidade == 1) {
        simples = true;
    } else if (indicadorEntidade == 1 && consumidorFinalEntidade == 1 && (F == "U" || F == "D")) {
        simples = F == "U";
    } else {
        zera({"BASE_CALCULO_ICMS_UF_DESTINO", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM",
                         "VALOR_COMBATE_POBREZA"});
        if (F == "N" || F.isEmpty())
            avisa(RecusaNota::Tipo::Informacao,
                  QStringLiteral("Não é possível realizar esta operação porque o Grupo de ICMS está configurado para não "
                                 "calcular DIFAL para cliente Consumidor Final Contribuinte de ICMS!"));
        F = QStringLiteral("N");
        return;
    }
    if (simples) {
        F = QStringLiteral("U");
        poe("BASE_CALCULO_ICMS_UF_DESTINO", n("BASE_CALCULO_ICMS"));
        double b = n("BASE_CALCULO_ICMS_UF_DESTINO");
        if (n("ALIQ_INT_REDUCAO_DEST_DIFAL") > 0) {
            b = R(b - n("ALIQ_INT_REDUCAO_DEST_DIFAL") * b / 100);
            poe("BASE_CALCULO_ICMS_UF_DESTINO", b);
        }
        // A base of 1000 at 18 gives 180; less an ICMS of 120 the difference is 60. A share of 40
        // sends 24 to the destination and 36 to the origin.
        const double d = R(interna / 100 * b) - n("VALOR_ICMS_NFE");
        const double partilha = n("PERCENTUAL_ICMS_INTER_PART");
        poe("VALOR_ICMS_INTER_UF_DESTINO", R(partilha / 100 * d));
        poe("VALOR_ICMS_INTER_UF_REM", R((100 - partilha) / 100 * d));
        poe("VALOR_COMBATE_POBREZA", pobreza <= 0 ? 0.0 : R(n("BASE_CALCULO_ICMS_UF_DESTINO") * pobreza / 100));
        return;
    }
    // Double base.
    if (item.v("PERCENTUAL_ICMS_INTER_PART").isNull() || n("PERCENTUAL_ICMS_INTER_PART") == 0)
        poe("PERCENTUAL_ICMS_INTER_PART", 100.0);
    double r = (interna + pobreza) / 100;
    // If the poverty rate pushes the sum to 100 or more while the internal rate stays below, the
    // internal rate is used alone to keep the divisor positive: 99 and 2 give 1.01, replaced by
    // 0.99.
    if (r >= 1 && interna < 100) r = interna / 100;
    if (1 - r <= 0)  // an internal rate of 100 or more leaves no divisor: nothing is computed
        throw RecusaNota(RecusaNota::Tipo::Erro,
                         QStringLiteral("Alíquota interna da UF de destino de 100% ou mais: o DIFAL em base dupla não pode "
                                        "ser calculado. Por favor verifique!"),
                         QStringLiteral("Db_AliqUFTermino1"));
    double b = R(n("VALOR_TOTAL") - n("VALOR_ICMS_NFE"));
    if (n("ALIQ_INT_REDUCAO_DEST_DIFAL") > 0) {
        b = R(b - n("ALIQ_INT_REDUCAO_DEST_DIFAL") * b / 100);
        poe("BASE_CALCULO_ICMS_UF_DESTINO", b);
    }
    // With a total of 1000, an ICMS of 120 at 12 and an internal rate of 20, b is 880, the base is
    // 880 / 0.8 = 1100 and d is 220 - 120 = 100.
    const double base = R(b / (1 - r));
    poe("BASE_CALCULO_ICMS_UF_DESTINO", base);
    const double d = R(base * r) - R(n("VALOR_TOTAL") * n("ALIQUOTA_ICMS_INTER") / 100);
    poe("VALOR_COMBATE_POBREZA", pobreza <= 0 ? 0.0 : R(pobreza / 100 * n("VALOR_TOTAL")));
    const double liquido = d - n("VALOR_COMBATE_POBREZA");
    poe("VALOR_ICMS_INTER_UF_DESTINO", R(liquido * n("PERCENTUAL_ICMS_INTER_PART") / 100));
    // The origin share is the remainder, not a second rounded percentage, so both parts add up to
    // liquido.
    poe("VALOR_ICMS_INTER_UF_REM", R(liquido - n("VALOR_ICMS_INTER_UF_DESTINO")));
}

void ItemNotaAvulsa::btnCalculoDifal1Click(const std::function<bool()>& pergunta) {
    const bool semValores = n("VALOR_ICMS_INTER_UF_REM") <= 0 && n("VALOR_ICMS_INTER_UF_DESTINO") <= 0 &&
                            n("VALOR_COMBATE_POBREZA") <= 0;
    // Amounts already present are replaced just when the question is answered yes; without a
    // question they are kept.
    if (semValores || (pergunta && pergunta())) CalculaDifal();
}

void ItemNotaAvulsa::ConfiguraAbaDifal() {
    // An empty code leaves a null character, which matches neither digit, so the DIFAL tab is
    // hidden.
    const QChar c = t("CODIGO_NATUREZA_OPERACAO").isEmpty() ? QChar() : t("CODIGO_NATUREZA_OPERACAO").at(0);
    const bool difal = c == '6' || c == '7';
    const QString aba = campos.value("tsImpostos").visivel            ? QStringLiteral("TabDIFAL")
                        : campos.value("TabSheetComplemento").visivel ? QStringLiteral("TabSheetDifal")
                                                                      : QString();
    if (aba.isEmpty()) return;
    liga(aba, difal);
    mostra(aba, difal);
}

// Unlike a thrown RecusaNota, a notice lets the caller go on, and without a handler it is dropped.
void ItemNotaAvulsa::avisa(RecusaNota::Tipo tipo, const QString& texto, const QString& titulo) {
    if (Mensagem) Mensagem(tipo, texto, titulo);
}

}  // namespace invoices
