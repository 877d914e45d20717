/*
 * Writes what follows a posted settlement row: the entry note with its items and taxes, the
 * advances, the payment lines with their titles, and the producer ICMS. Q_AcertoAfterPost drives
 * it: it copies the row, reads the parameters once, runs modoN or modoA by situacao_acerto, then
 * financeiro and encerramento. The steps share the note key, the lot and the flags in
 * CamposAcerto, so the order in which these are read and cleared matters. modoN commits its note
 * before taxes and payments, so a later failure is undone by deleting that note through
 * Q_Exclui_Nota, not by a rollback.
 */
#include "billing/posting/lancamento_acerto.h"

#include "billing/posting/acerto_valores.h"
#include "billing/posting/lancamento_acerto_itens.h"
#include "billing/posting/valorizacao_acerto.h"

#include <data/data.h>
#include <hostdb/routines.h>

#include <QDate>

#include <exception>
#include <functional>
#include <set>

namespace billing {

namespace {


// The value routines' SQL, shared with the posting's one read of its parameters.
const QString kSqlOcorrencia = QStringLiteral(
    "(SELECT NVL(SUM(CASE WHEN O.TIPO = 'C' AND NVL(O.GERA_NOTA_COMPLEMENTO, 0) = 1 THEN 0 "
    "WHEN O.TIPO = 'C' THEN NVL(OA.VALOR, 0) WHEN O.TIPO = 'D' THEN -NVL(OA.VALOR, 0) ELSE 0 END), 0) "
    "FROM KARVO_PEC.OCORRENCIA_ACERTO OA, KARVO_PEC.OCORRENCIA O "
    "WHERE O.CODIGO_OCORRENCIA = OA.CODIGO_OCORRENCIA AND OA.ID_ACERTO = :ID_ACERTO)");
// Debits flagged for a complement note. The same debits also count as negative in kSqlOcorrencia,
// which skips only flagged credits: a plain credit of 100, a flagged credit of 40 and a flagged
// debit of 30 give 70 there and 30 here.
const QString kSqlDebitoComplemento = QStringLiteral(
    "(SELECT NVL(SUM(NVL(OA.VALOR, 0)), 0) FROM KARVO_PEC.OCORRENCIA_ACERTO OA, KARVO_PEC.OCORRENCIA O "
    "WHERE O.CODIGO_OCORRENCIA = OA.CODIGO_OCORRENCIA AND OA.ID_ACERTO = :ID_ACERTO "
    "AND O.TIPO = 'D' AND NVL(O.GERA_NOTA_COMPLEMENTO, 0) = 1)");
// The inner NVL covers an empty column and the outer one a missing row, so a company without a
// setting for the category does generate financial lines. The text needs both :CODIGO_EMPRESA and
// :CATEGORIA bound.
const QString kSqlGeraFinanceiro = QStringLiteral(
    "NVL((SELECT NVL(GERA_FINANCEIRO, 1) FROM KARVO_PEC.PARAMETROS_NATUREZA_OPERACAO "
    "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA), 1)");

// The database's own text of a failure.
QString mensagem(const std::exception& e) {
    if (const auto* h = dynamic_cast<const hostdb::Error*>(&e)) return h->message();
    if (const auto* d = dynamic_cast<const EDatabaseError*>(&e)) return d->Message();
    return QString::fromUtf8(e.what());
}

// A stored exception can only be inspected by throwing it again. Q_AcertoAfterPost uses this to
// quote the first failure after its clean-up has failed as well.
QString mensagem(const std::exception_ptr& p) {
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return mensagem(e);
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

// The result is an ELancamentoAcerto with the step's text, a line break and the cause. The
// original type and error code are gone after this, so code that needs them must act before the
// call.
[[noreturn]] void erro(const QString& prefixo, const std::exception& e) {
    throw ELancamentoAcerto(prefixo + QLatin1Char('\n') + mensagem(e));
}

// The settlement row as it was posted.
struct Linha {
    // Keys stay QVariant so that a Null can be bound as Null, while amounts become double with
    // Null as 0. The copy is not refreshed when the query changes later in the post.
    QVariant ID_ACERTO, CODIGO_FORNECEDOR, CODIGO_ENTIDADE, ID_PROPRIEDADE_RURAL, NOTA_FISCAL_PRODUTOR;
    double VALOR_BRUTO = 0, VALOR_LIQUIDO = 0, VALOR_FUNRURAL = 0, VALOR_BONUS_FIDELIDADE = 0,
           VALOR_BONUS_QUALIDADE = 0, ICMS_ORIGEM = 0, ICMS_ORIGEM_FRETE = 0, VALOR_DESPESAS = 0,
           VALOR_ADIANTAMENTO = 0, ALIQUOTA_FUNRURAL = 0, SEQUENCIAL_NOTA_ENTRADA = 0, SEQUENCIAL_NOTA_COMPLEMENTO = 0;
    bool pessoaJuridica = false;

    explicit Linha(TQuery* q) {
        // A column the query does not have reads as Null rather than raising, so a misspelt name
        // here would show up only as an empty key or a zero amount.
        auto v = [q](const char* nome) {
            const TField* f = q->FindField(QString::fromLatin1(nome));
            return f ? f->Value() : QVariant();
        };
        ID_ACERTO = v("ID_ACERTO");
        CODIGO_FORNECEDOR = v("CODIGO_FORNECEDOR");
        CODIGO_ENTIDADE = v("CODIGO_ENTIDADE");
        ID_PROPRIEDADE_RURAL = v("ID_PROPRIEDADE_RURAL");
        NOTA_FISCAL_PRODUTOR = v("NOTA_FISCAL_PRODUTOR");
        VALOR_BRUTO = numero(v("VALOR_BRUTO"));
        VALOR_LIQUIDO = numero(v("VALOR_LIQUIDO"));
        VALOR_FUNRURAL = numero(v("VALOR_FUNRURAL"));
        VALOR_BONUS_FIDELIDADE = numero(v("VALOR_BONUS_FIDELIDADE"));
        VALOR_BONUS_QUALIDADE = numero(v("VALOR_BONUS_QUALIDADE"));
        ICMS_ORIGEM = numero(v("ICMS_ORIGEM"));
        ICMS_ORIGEM_FRETE = numero(v("ICMS_ORIGEM_FRETE"));
        VALOR_DESPESAS = numero(v("VALOR_DESPESAS"));
        VALOR_ADIANTAMENTO = numero(v("VALOR_ADIANTAMENTO"));
        ALIQUOTA_FUNRURAL = numero(v("ALIQUOTA_FUNRURAL"));
        SEQUENCIAL_NOTA_ENTRADA = numero(v("SEQUENCIAL_NOTA_ENTRADA"));
        SEQUENCIAL_NOTA_COMPLEMENTO = numero(v("SEQUENCIAL_NOTA_COMPLEMENTO"));
        pessoaJuridica = numero(v("ACERTO_PESSOA_JURIDICA")) == 1;
    }
};

// Everything one post reads of the configuration, the company, the order and
// the settlement, in one statement.
struct Parametros {
    QString calculoFaturamento;
    int deduzAdiantamento = 0;
    QVariant empenhoAVista, empenhoAPrazo;
    QString serie;
    int ratearIcms = 0, agruparItens = 0, geraIcmsNfp = 0, somaDevolucao = 0, imprimeDespesas = 0;
    QString unidadeNota;
    QVariant especieTransferencia, empenhoTransferencia;
    QString formaCalculoVencimento;
    QString serieMateriaPrima, especieMateriaPrima;
    int controlaNumeracao = 0;
    bool porArroba = false, pesoMorto = true, funruralLivre = false;
    QString ufPropriedade, regiaoUf;
    int geraFinanceiro = 1;
    double debito = 0, ocorrencia = 0, valorDevolucao = 0;
    bool loteExiste = false;
    int loteIntegral = 0;
    // VerificaDestacaFunrural's rule: the company's DESTACA_FUNRURAL_NOTA when
    // 1 or more, else the rancher's, else the company's.
    int destacaFunrural = 0;
    double categoriaContabiliza = 0;
};

// Builds a select of 31 scalar columns, numbered 0 to 30 in the trailing notes. leParametros reads
// them by those positions, so a new column belongs at the end, or both places must be renumbered.
// The routine is looked up first because naming one that the database lacks would make the whole
// statement fail.
QString textoParametros() {
    // The company's accessory-expense rule by the order when the database has it.
    const QString imprime = hostdb::findRoutine(QStringLiteral("KARVO_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS"))
                                ? QStringLiteral(
                                      "NVL(KARVO_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS(:ID_ORDEM_COMPRA_GADO), 0)")
                                : QStringLiteral(
                                      "(SELECT NVL(IMPRIME_DESPESAS_ACESSORIAS_OC, 0) FROM KARVO_PEC.PARAMETROS "
                                      "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    // A subquery that finds no row gives Null even with an NVL inside it, and inteiro and numero
    // turn that into 0. UNIDADE_MEDIDA_NOTA_ENTRADA has its NVL outside, so CB also stands in for
    // a missing company row.
    const QString pec = QStringLiteral("(SELECT %1 FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    const QString ven = QStringLiteral("(SELECT %1 FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    const QString cfg = QStringLiteral("(SELECT %1 FROM KARVO.CONFIG_KARVO)");
    const QString ordem = QStringLiteral(
        "(SELECT %1 FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)");
    QStringList c;
    c << cfg.arg("CALCULO_FATURAMENTO") << cfg.arg("NVL(DEDUZ_ADIANTAMENTO_NOTA_GADO, 0)") << cfg.arg("EMPENHO_A_VISTA")
      << cfg.arg("EMPENHO_A_PRAZO")  // 0-3
      << pec.arg("SERIE") << pec.arg("NVL(RATEAR_ICMS_ITENS, 0)") << pec.arg("NVL(AGRUPAR_ITENS_VALOR_UNITARIO, 0)")
      << pec.arg("NVL(GERA_ICMS_NFP, 0)") << pec.arg("NVL(SOMA_DEVOLUCAO_NOTA_ENTRADA, 0)") << imprime  // 4-9
      << QStringLiteral("NVL(%1, 'CB')").arg(pec.arg("UNIDADE_MEDIDA_NOTA_ENTRADA")) << pec.arg("ESPECIE_TRANSFERENCIA")
      << pec.arg("EMPENHO_TRANSFERENCIA") << pec.arg("FORMA_CALCULO_VENCIMENTO")  // 10-13
      << ven.arg("SERIE_MATERIA_PRIMA") << ven.arg("ESPECIE_MATERIA_PRIMA")
      << ven.arg("NVL(CONTROLA_NUMERACAO_NOTA, 0)")  // 14-16
      << QStringLiteral("KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:CODIGO_EMPRESA)")
      << ordem.arg("NVL(PESO_MORTO, 0)") << ordem.arg("NVL(FUNRURAL_LIVRE, 0)")  // 17-19
      << QStringLiteral(
             "(SELECT C.UF FROM KARVO_PEC.PROPRIEDADE_RURAL P, KARVO_FIN.CEP E, KARVO_FIN.CIDADE C "
             "WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE AND E.CEP = P.CEP "
             "AND C.CODIGO_CIDADE = E.CODIGO_CIDADE)")
      << QStringLiteral("(SELECT CODIGO_REGIAO_UF FROM KARVO_MAT.ESTADO WHERE UF = :UF_ESTADO)")  // 20-21
      << kSqlGeraFinanceiro << kSqlDebitoComplemento << kSqlOcorrencia
      << QStringLiteral("NVL(KARVO_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(:ID_ACERTO), 0)")  // 22-25
      << QStringLiteral("(SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE)")
      << QStringLiteral("(SELECT NVL(INTEGRAL, 0) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE)")
      << pec.arg("NVL(DESTACA_FUNRURAL_NOTA, 0)")  // 26-28
      << QStringLiteral(
             "(SELECT NVL(P.DESTACA_FUNRURAL, 0) FROM KARVO_PEC.PECUARISTA P, KARVO_VEN.ENTIDADE E "
             "WHERE P.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE)")
      << QStringLiteral(
             "(SELECT NVL(CONTABILIZAR, 0) FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA "
             "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA)");  // 29-30
    return QStringLiteral("SELECT /*PRG# 3321*/ ") + c.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL");
}

}  // namespace

ELancamentoAcerto::ELancamentoAcerto(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// State of the posting behind the public class. The database, the working values and the screen
// are held by pointer or reference and not owned, so they must outlive it. par describes one post
// only and counts as read while lido is true.
struct LancamentoAcerto::Impl {
    LancamentoAcerto& self;
    TDatabase* db;
    CamposAcerto& c;
    TelaLancamento& tela;
    Parametros par;
    bool lido = false;  // par holds this post's parameters
    bool notaNova = false;  // this post committed a new note

    Impl(LancamentoAcerto& s, TDatabase* d, CamposAcerto& cs, TelaLancamento& t) : self(s), db(d), c(cs), tela(t) {}

    hostdb::Session& s() { return *db->Handle(); }
    QVariant empresa() { return tela.Empresa(); }

    // Reads the configuration of one post. It has to run before modoN or modoA, because the lot
    // columns are looked up by NumeroLote, which both can clear. par is replaced as a whole, so
    // nothing of an earlier post survives.
    void leParametros(const Linha& l, const QVariant& categoria) {
        auto q = s().prepare(textoParametros());
        q->bind(QStringLiteral("CODIGO_EMPRESA"), empresa());
        q->bind(QStringLiteral("ID_ORDEM_COMPRA_GADO"), tela.OrdemCompra());
        q->bind(QStringLiteral("ID_PROPRIEDADE"), tela.PropriedadeRural());
        q->bind(QStringLiteral("UF_ESTADO"), tela.UfPropriedade());
        q->bind(QStringLiteral("CATEGORIA"), categoria);
        q->bind(QStringLiteral("ID_ACERTO"), l.ID_ACERTO);
        q->bind(QStringLiteral("ID_LOTE_ABATE"), c.NumeroLote);
        q->bind(QStringLiteral("CODIGO_ENTIDADE"), l.CODIGO_ENTIDADE);
        q->execute();
        q->next();
        Parametros& p = par;
        p = Parametros{};
        p.calculoFaturamento = q->value(0).toString();
        p.deduzAdiantamento = inteiro(q->value(1));
        p.empenhoAVista = q->value(2);
        p.empenhoAPrazo = q->value(3);
        p.serie = q->value(4).toString();
        p.ratearIcms = inteiro(q->value(5));
        p.agruparItens = inteiro(q->value(6));
        p.geraIcmsNfp = inteiro(q->value(7));
        p.somaDevolucao = inteiro(q->value(8));
        p.imprimeDespesas = inteiro(q->value(9));
        p.unidadeNota = q->value(10).toString();
        p.especieTransferencia = q->value(11);
        p.empenhoTransferencia = q->value(12);
        p.formaCalculoVencimento = q->value(13).toString();
        p.serieMateriaPrima = q->value(14).toString();
        p.especieMateriaPrima = q->value(15).toString();
        p.controlaNumeracao = inteiro(q->value(16));
        p.porArroba = q->value(17).toString() == QLatin1String("@");
        p.pesoMorto = inteiro(q->value(18)) == 1;
        p.funruralLivre = inteiro(q->value(19)) == 1;
        p.ufPropriedade = q->value(20).toString();
        p.regiaoUf = q->value(21).toString();
        p.geraFinanceiro = inteiro(q->value(22));
        p.debito = numero(q->value(23));
        p.ocorrencia = numero(q->value(24));
        p.valorDevolucao = numero(q->value(25));
        p.loteExiste = inteiro(q->value(26)) > 0;
        p.loteIntegral = inteiro(q->value(27));
        const int empresaDestaca = inteiro(q->value(28));
        // The same order of choice as VerificaDestacaFunrural: company 1 with rancher 2 gives 1,
        // company 0 with rancher 2 gives 2, and company 0 with no rancher found gives 0. Column 29
        // is Null only when the rancher is missing, since its NVL covers an empty setting.
        p.destacaFunrural = empresaDestaca >= 1 || q->value(29).isNull() ? empresaDestaca : inteiro(q->value(29));
        p.categoriaContabiliza = numero(q->value(30));
        lido = true;
    }

    int verificaDestacaFunrural(const Linha&) const { return par.destacaFunrural; }

    // For the parameter flags only a value of exactly 1 counts as on; any other number, and a Null
    // read as 0, leaves them off. modoN and modoA use this for both ways of building items.
    ContextoItens contexto(const Linha& l) const {
        ContextoItens x;
        x.unidadeNota = par.unidadeNota;
        x.porArroba = par.porArroba;
        x.pesoMorto = par.pesoMorto;
        x.funruralLivre = par.funruralLivre;
        x.imprimeDespesas = par.imprimeDespesas == 1;
        x.ratearIcms = par.ratearIcms == 1;
        x.somaDevolucao = par.somaDevolucao == 1;
        x.pessoaFisica = !l.pessoaJuridica;
        x.regiaoUf = par.regiaoUf;
        x.valorDevolucao = par.valorDevolucao;
        return x;
    }

    // The lot comes from NumeroLote, so this must be called before that is cleared. The caller
    // chooses the rate: modoN passes ValorCalculado from the item dialog, modoA the rate stored on
    // the row.
    ParametrosItensNota parametrosItens(const Linha& l, double aliquota) {
        ParametrosItensNota p;
        p.ID_ACERTO = numero(l.ID_ACERTO);
        p.ID_LOTE_ABATE = c.NumeroLote;
        p.ALIQUOTA_FUNRURAL = aliquota;
        p.SITUACAO = par.loteIntegral == 1 ? 1 : 0;
        p.DESTACA_FUNRURAL = verificaDestacaFunrural(l);
        p.DESPESA = l.VALOR_DESPESAS;
        p.UF = tela.UfPropriedade();
        p.ADIANTAMENTO_ICMS = l.ICMS_ORIGEM + l.ICMS_ORIGEM_FRETE;
        p.VALOR_OCORRENCIA = par.debito;
        return p;
    }

    // ICMS paid at origin becomes an accessory expense of the note only when expenses are shown
    // and ICMS is not spread over the items. In the usual case valores then takes it off the
    // products, so that it is not counted twice.
    bool despesasAcessorias() const { return par.imprimeDespesas == 1 && par.ratearIcms == 0; }

    // The note's values of the settlement row; `debito` is taken off in mode "A".
    struct Valores {
        double despesas = 0, total = 0, produtos = 0, descontos = 0;
    };
    // Example without bonus or debit and with advances not deducted: gross 1000, Funrural 15, ICMS
    // 20 as accessory expense. Under rule 1 the total is 1000, products 1000 + 15 - 20 = 995,
    // expenses 20 and discounts 15, and 995 + 20 - 15 is the total again. Under rule 2 the total
    // is 1015, products are 995, and there is no discount.
    Valores valores(const Linha& l, double debito, bool alteracao) {
        const int destacaFunrural = verificaDestacaFunrural(l);
        const double icms = l.ICMS_ORIGEM + l.ICMS_ORIGEM_FRETE;
        Valores v;
        v.despesas = despesasAcessorias() ? icms : 0;
        v.total = l.VALOR_BRUTO - debito;
        // One positive bonus is enough to add both, so 50 and -10 raise the total by 40.
        if (l.VALOR_BONUS_FIDELIDADE > 0 || l.VALOR_BONUS_QUALIDADE > 0)
            v.total += l.VALOR_BONUS_FIDELIDADE + l.VALOR_BONUS_QUALIDADE;
        if (destacaFunrural == 2) v.total += l.VALOR_FUNRURAL;
        // With advances deducted, products start from the net value, Funrural is not added back
        // and no discount is shown. The accessory ICMS then comes off only in an update: net 900
        // with ICMS 20 and no debit gives 900 for a new note and 880 in modoA.
        if (par.deduzAdiantamento != 0) {
            v.produtos = l.VALOR_LIQUIDO - debito;
            if (alteracao && despesasAcessorias()) v.produtos -= icms;
        } else {
            v.produtos = l.VALOR_BRUTO - debito;
            if (destacaFunrural == 1 || destacaFunrural == 2) v.produtos += l.VALOR_FUNRURAL;
            if (despesasAcessorias()) v.produtos -= icms;
        }
        v.descontos = (par.deduzAdiantamento == 0 && destacaFunrural == 1) ? l.VALOR_FUNRURAL : 0;
        return v;
    }

    // Ends whatever transaction the database has open, including one started before the post, so
    // earlier work of that save is undone too. With none open there is nothing to do.
    void rollbackSeAtivo() {
        if (db->InTransaction()) db->Rollback();
    }

    // One statement of its own, a database failure raised with the step's text.
    void passo(const QString& prefixo, const std::function<void()>& f) {
        // Only the two database types get the step's text; any other exception passes through
        // unchanged, such as an ELancamentoAcerto that already has its own.
        try {
            f();
        } catch (const hostdb::Error& e) {
            erro(prefixo, e);
        } catch (const EDatabaseError& e) {
            erro(prefixo, e);
        }
    }

    // Can run more than once for a note: after each ungrouped item in insereItem, and again when
    // modoN or modoA has finished the items.
    void tributa(double nota) {
        s().execute(QStringLiteral("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.gera_tributacao_faturamento("
                                   ":sequencial_nota_entrada, :codigo_empresa); END;"),
                    {{QStringLiteral("sequencial_nota_entrada"), nota}, {QStringLiteral("codigo_empresa"), empresa()}});
    }

    void outrosImpostos() {
        s().execute(
            QStringLiteral(
                "BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.calcula_outros_impostos(:sequencial_nota_entrada); END;"),
            {{QStringLiteral("sequencial_nota_entrada"), c.nota_entrada}});
    }

    // Removes the note named by c.nota_entrada, so callers must not reset that key first. The
    // deletion joins an open transaction or brings its own.
    void limpaNota(const Linha& l) {
        Q_Exclui_Nota(s(), c.nota_entrada, l.SEQUENCIAL_NOTA_COMPLEMENTO, tela.OrdemCompra());
    }

    // An item of the note; plain items get their taxes at once.
    void insereItem(const ItemNota& it, bool agrupado) {
        try {
            // A grouped item carries the company's unit and a head count; an ungrouped one carries
            // the unit worked out for it and no head count.
            hostdb::Params p{{QStringLiteral("NOTA"), c.nota_entrada},
                             {QStringLiteral("ESPECIE"), it.ESPECIE},
                             {QStringLiteral("QUANTIDADE"), it.QUANTIDADE},
                             {QStringLiteral("VALOR_UNITARIO"), it.VALOR_UNITARIO},
                             {QStringLiteral("VALOR_TOTAL"), it.SUBTOTAL},
                             {QStringLiteral("UNIDADE"), agrupado ? par.unidadeNota : it.UNIDADE_MEDIDA_NOTA_ENTRADA}};
            // The CABECAS parameter is added under the same condition as its column and its
            // placeholder in the text below; the three must stay together.
            if (agrupado) p.emplace_back(QStringLiteral("CABECAS"), it.QUANTIDADE_CABECAS);
            s().execute(QStringLiteral("INSERT /*PRG# 3321*/ INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, "
                                       "SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, "
                                       "VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA%1) VALUES "
                                       "(KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :NOTA, :ESPECIE, :QUANTIDADE, "
                                       ":VALOR_UNITARIO, :VALOR_TOTAL, :UNIDADE%2)")
                            .arg(agrupado ? QStringLiteral(", QUANTIDADE_CABECAS") : QString(),
                                 agrupado ? QStringLiteral(", :CABECAS") : QString()),
                        p);
        } catch (const std::exception& e) {
            // In modoN the rollback takes the note and the items inserted before this one along
            // with it. AtivaQueryAcerto is called before the error leaves.
            rollbackSeAtivo();
            tela.AtivaQueryAcerto();
            erro(QStringLiteral("Erro ao gerar o Item da Nota de Entrada: "), e);
        }
        if (!agrupado) tributa(c.nota_entrada);
    }

    void gravaPendente(TQuery* Q_Acerto) {
        // ApplyUpdates writes the cached rows and CommitUpdates then empties the cache. Without
        // the second call the same changes would still be pending and would be written again by
        // the next post.
        if (!Q_Acerto->UpdatesPending()) return;
        Q_Acerto->ApplyUpdates();
        Q_Acerto->CommitUpdates();
    }

    void modoN(TQuery* Q_Acerto, const Linha& l);
    void modoA(TQuery* Q_Acerto, const Linha& l);
    void financeiro(const Linha& l);
    void encerramento(const Linha& l);
    struct Numeracao {
        double numero;
        QString serie, especie;
    };
    Numeracao numeroNota(double chave);
    void icmsProdutor(const Linha& l);
    void abreFormaPagamentoOC();
};

// The number, series and species of a new note whose key is `chave`.
LancamentoAcerto::Impl::Numeracao LancamentoAcerto::Impl::numeroNota(double chave) {
    // False only for METODO_C with electronic notes off or in homologation. Such notes take the
    // next number of the billing series, except that series 3 uses the note's own key as its
    // number: key 8123 gives number 8123.
    const bool propria = par.calculoFaturamento != QLatin1String("METODO_C") ||
                         (c.utiliza_nfe != 0 && !(c.utiliza_nfe == 1 && c.tipo_ambiente == 2));
    const QString nf = QStringLiteral("NF");
    // The numbering gets what this post read already.
    const auto proximo = [&] {
        ParametrosNumeracao lidos;
        lidos.serieMateriaPrima = par.serieMateriaPrima;
        lidos.especieMateriaPrima = par.especieMateriaPrima;
        lidos.controlaNumeracao = par.controlaNumeracao;
        lidos.utilizaNfe = c.utiliza_nfe;
        lidos.tipoAmbiente = c.tipo_ambiente;
        lidos.serie = par.serie;
        lidos.calculoFaturamento = par.calculoFaturamento;
        return ProximoNumeroNF(s(), empresa(), lidos);
    };
    if (!propria) return {par.serie == QLatin1String("3") ? chave : proximo(), par.serie, nf};
    // The raw-material series needs numbering control or electronic notes in production, and also
    // a category with CONTABILIZAR 1. If either part is missing, the key serves as the number and
    // the billing series stays.
    if ((par.controlaNumeracao == 1 || (c.utiliza_nfe == 1 && c.tipo_ambiente == 1)) && par.categoriaContabiliza == 1)
        return {proximo(), par.serieMateriaPrima, par.especieMateriaPrima};
    return {chave, par.serie, nf};
}

void LancamentoAcerto::Impl::modoN(TQuery* Q_Acerto, const Linha& l) {
    // A refusal here leaves before the transaction starts, so no note is made and the mode stays
    // N. It raises nothing, so Q_AcertoAfterPost still goes on to its later steps.
    if (!tela.ValidaCategoriaEntrada()) return;
    if (!tela.ValidaCodFormaPgtoSefaz(tela.CodFormaPgtoSefaz(), tela.DescMeioPagamento())) return;

    // The note, its items and the link on the settlement go into one transaction. One that is
    // already open is joined, and the commit below closes it as well.
    if (!db->InTransaction()) db->StartTransaction();
    // ROW SHARE lets other sessions go on writing outgoing notes but keeps them from locking that
    // table exclusively until this transaction ends.
    s().execute(QStringLiteral("  LOCK TABLE karvo_mat.nota_saida IN ROW SHARE MODE "));

    try {
        // The key is drawn before the insert because numeroNota may use it as the note's number
        // and the items need it as their parent. The statement is released before the next ones
        // run.
        auto seq = s().prepare(
            QStringLiteral("SELECT KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, KARVO_MAT.SQ_SENHA_NOTA.NEXTVAL FROM DUAL"));
        seq->execute();
        seq->next();
        const double chave = numero(seq->value(0));
        const QVariant senha = seq->value(1);
        seq.reset();
        c.nota_entrada = chave;

        const Numeracao numeracao = numeroNota(chave);
        const Valores v = valores(l, 0, false);
        // The UF column is written for METODO_C and METODO_F only. The flag steers three places
        // that must agree: the parameter list, the column list and the values.
        const bool comUf = par.calculoFaturamento == QLatin1String("METODO_C") ||
                           par.calculoFaturamento == QLatin1String("METODO_F");
        const QDate emissao = tela.DataEmissao();
        hostdb::Params p{
            {"NOTA", chave},
            {"FORNECEDOR", l.CODIGO_FORNECEDOR},
            {"EMPRESA", empresa()},
            {"NUMERO", numeracao.numero},
            {"SERIE", numeracao.serie},
            {"ESPECIE", numeracao.especie},
            {"EMISSAO", emissao},
            {"ENTRADA", tela.DataEntrada()},
            {"DESPESAS", v.despesas},
            {"TOTAL", v.total},
            {"PRODUTOS", v.produtos},
            {"DESCONTOS", v.descontos},
            {"SENHA", senha},
            {"ALIQUOTA_ICMS", tela.AliquotaIcms(par.ufPropriedade != tela.UfEmpresa())},
            {"VALOR_ICMS", l.ICMS_ORIGEM},
            {"TIPO_FRETE", tela.TipoFrete()},
            {"FORMA_PGTO", tela.CodFormaPgtoSefaz()},
            {"DESC_PGTO", tela.DescMeioPagamento()},
            {"CATEGORIA", tela.CategoriaEntrada()},
            {"PROPRIEDADE", l.ID_PROPRIEDADE_RURAL},
            {"CODIGO_INDICE", tela.CodigoIndice()},
        };
        if (comUf) p.emplace_back("UF", par.ufPropriedade);
        // DECODE treats two Nulls as equal, so a Null parameter is stored as 0, where a plain
        // comparison with Null would not match.
        auto n = [](const char* x) { return QStringLiteral("DECODE(:%1, NULL, 0, :%1)").arg(QLatin1String(x)); };
        // The first arg call fills marks 1 to 9 and the second 10 to 16, in order, so a column
        // added in the middle shifts the later marks. The emission date goes into both
        // DATA_EMISSAO and DATA_LIVRO, with the time cut off.
        s().execute(
            QStringLiteral(
                "INSERT /*PRG# 3321*/ INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, "
                "CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, DATA_LIVRO, DATA_ENTRADA, "
                "DESPESAS_ACESSORIAS, VALOR_TOTAL, TOTAL_PRODUTOS, DESCONTOS, SENHA, NOTA_SAIDA, ORIGEM, CONFERIDA, "
                "BASE_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, VALOR_IPI, OUTRAS_IPI, FRETE, "
                "ALIQUOTA_ICMS, VALOR_ICMS, SITUACAO, TIPO_FRETE, FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ, "
                "SEQUENCIAL_CATEGORIA_ENTRADA, ID_PROPRIEDADE_RURAL%1 CODIGO_INDICE) VALUES (%2, %3, %4, %5, :SERIE, "
                ":ESPECIE, TRUNC(:EMISSAO), TRUNC(:EMISSAO), TRUNC(:ENTRADA), %6, %7, %8, %9, %10, 0, 'F', "
                "DECODE('N', NULL, 'N', 'N'), 0, 0, 0, 0, 0, 0, 0, 0, %11, %12, 'F', :TIPO_FRETE, :FORMA_PGTO, "
                ":DESC_PGTO, %13, %14%15 %16)")
                .arg(comUf ? QStringLiteral(", UF,") : QStringLiteral(","), n("NOTA"), n("FORNECEDOR"), n("EMPRESA"),
                     n("NUMERO"), n("DESPESAS"), n("TOTAL"), n("PRODUTOS"), n("DESCONTOS"))
                .arg(n("SENHA"), n("ALIQUOTA_ICMS"), n("VALOR_ICMS"), n("CATEGORIA"), n("PROPRIEDADE"),
                     comUf ? QStringLiteral(", :UF,") : QStringLiteral(","), n("CODIGO_INDICE")),
            p);
        s().execute(QStringLiteral("UPDATE /*PRG# 3321*/ KARVO_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                   "WHERE ID_ACERTO = :ID_ACERTO"),
                    {{"NOTA", chave}, {"ID_ACERTO", l.ID_ACERTO}});
    } catch (const std::exception& e) {
        // The rollback has removed the note, so its key must not stay in the shared values. The
        // row goes back into edit mode before the error is raised.
        rollbackSeAtivo();
        c.nota_entrada = 0;
        Q_Acerto->Edit();
        erro(QStringLiteral("Problemas ao Incluir a Nota de Entrada (Acerto): "), e);
    }

    // Grouped items are built whether or not the lot is stored, and get their taxes only after the
    // commit; ungrouped ones need an existing lot. Both read NumeroLote, still set here. A failing
    // insert rolls the whole note back.
    if (par.agruparItens != 0) {
        for (const ItemNota& it : Q_CalculaItensNotaValorUnitario(s(), numero(l.ID_ACERTO), c.NumeroLote, contexto(l)))
            insereItem(it, true);
    } else if (par.loteExiste) {
        for (const ItemNota& it : Q_CalculaItensNota(s(), parametrosItens(l, c.ValorCalculado), contexto(l)))
            insereItem(it, false);
    }

    if (db->InTransaction()) {
        try {
            db->Commit();
        } catch (const std::exception& e) {
            // A refused commit keeps the lot for the next save.
            rollbackSeAtivo();
            c.nota_entrada = 0;
            Q_Acerto->Edit();
            erro(QStringLiteral("Problemas ao Incluir a Nota de Entrada (Acerto): "), e);
        }
        // Set only once the commit has succeeded. Q_AcertoAfterPost reads it to decide whether the
        // note must be deleted or is already gone through a rollback.
        notaNova = true;
        // A note left by an earlier post went with this transaction.
        c.nota_pendente = 0;
        // The lot is used up now. Q_AcertoAfterPost holds a copy from before the post and puts it
        // back if it has to delete the note.
        c.NumeroLote = 0;
        // From here on every step stands alone; the note made above is
        // removed by the caller when one of them fails.
        gravaPendente(Q_Acerto);
        // The link made inside the transaction is written again now that gravaPendente has applied
        // the row's own cached changes. The second statement takes VALOR from the stored note, so
        // the link row carries the note's own total.
        passo(QStringLiteral("Erro ao vincular a Nota com o Acerto: "), [&] {
            s().execute(QStringLiteral("UPDATE /*PRG# 3321*/ KARVO_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                       "WHERE ID_ACERTO = :ID_ACERTO"),
                        {{"NOTA", c.nota_entrada}, {"ID_ACERTO", l.ID_ACERTO}});
            // The note as the settlement's own note ('F'), by which the
            // settlement list and the notes' totals find it.
            s().execute(QStringLiteral("INSERT /*PRG# 3321*/ INTO KARVO_PEC.ACERTO_NOTA_FISCAL "
                                       "(ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA, VALOR) "
                                       "SELECT KARVO_PEC.SQ_ACERTO_NOTA_FISCAL.NEXTVAL, :ID_ACERTO, :NOTA, 'F', "
                                       "VALOR_TOTAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                        {{"NOTA", c.nota_entrada}, {"ID_ACERTO", l.ID_ACERTO}});
        });
        passo(QStringLiteral("Erro ao gerar a Tributação Nota de Entrada: "), [&] {
            try {
                tributa(c.nota_entrada);
            } catch (...) {
                tela.AtivaQueryAcerto();
                throw;
            }
        });
    }
    c.NumeroLote = 0;
    // From now on a post of this settlement updates the note made here. If a later step fails and
    // the note is deleted, the mode goes back to N.
    c.situacao_acerto = QStringLiteral("A");
    outrosImpostos();
    tela.AtivaQueryAcerto();
}

// Brings an existing note in line with the changed settlement: header, items, then taxes. Cached
// changes of the row are written in any case, but without gerando_acerto the note itself is left
// alone.
void LancamentoAcerto::Impl::modoA(TQuery* Q_Acerto, const Linha& l) {
    c.nota_entrada = l.SEQUENCIAL_NOTA_ENTRADA;
    gravaPendente(Q_Acerto);
    if (!c.gerando_acerto) return;

    try {
        const Valores v = valores(l, par.debito, true);
        auto n = [](const char* x) { return QStringLiteral("DECODE(:%1, NULL, 0, :%1)").arg(QLatin1String(x)); };
        s().execute(
            QStringLiteral("UPDATE /*PRG# 3321*/ KARVO_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = %1, "
                           "DESPESAS_ACESSORIAS = %2, VALOR_TOTAL = %3, TOTAL_PRODUTOS = %4, VALOR_ICMS = %5, "
                           "DESCONTOS = %6 WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA")
                .arg(n("FORNECEDOR"), n("DESPESAS"), n("TOTAL"), n("PRODUTOS"), n("VALOR_ICMS"), n("DESCONTOS")),
            {{"FORNECEDOR", l.CODIGO_FORNECEDOR},
             {"DESPESAS", v.despesas},
             {"TOTAL", v.total},
             {"PRODUTOS", v.produtos},
             {"VALOR_ICMS", l.ICMS_ORIGEM},
             {"DESCONTOS", v.descontos},
             {"NOTA", c.nota_entrada}});
    } catch (const std::exception& e) {
        rollbackSeAtivo();
        erro(QStringLiteral("Erro ao atualizar Nota Entrada: "), e);
    }
    s().execute(QStringLiteral(
                    "BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.desfaz_calculo_IRRF_CSLL(:sequencial_nota_entrada); END;"),
                {{QStringLiteral("sequencial_nota_entrada"), c.nota_entrada}});
    tela.AtualizaItens(numero(l.ID_ACERTO), c.NumeroLote, l.ID_PROPRIEDADE_RURAL);

    const hostdb::Params nota{{QStringLiteral("NOTA"), c.nota_entrada}};
    if (par.agruparItens != 0) {
        // The new items are worked out before the old ones are deleted, so a failure in the
        // calculation finds the old items still in place. Grouped items are replaced as a whole,
        // not matched by species.
        const auto itens = Q_CalculaItensNotaValorUnitario(s(), numero(l.ID_ACERTO), c.NumeroLote, contexto(l));
        s().execute(QStringLiteral("delete from karvo_pec.item_especie_nota where sequencial_nota_entrada = :NOTA"),
                    nota);
        for (const ItemNota& it : itens) insereItem(it, true);
    } else {
        const auto itens = Q_CalculaItensNota(s(), parametrosItens(l, l.ALIQUOTA_FUNRURAL), contexto(l));
        // Ungrouped items are matched by species. With 1 and 2 on the note and 2 and 3 worked out,
        // 2 is updated, 3 inserted and 1 deleted.
        std::set<qlonglong> existentes;
        {
            auto q = s().prepare(
                QStringLiteral("SELECT /*PRG# 3321*/ DISTINCT ID_ESPECIE_GADO FROM "
                               "KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
            q->bind(QStringLiteral("NOTA"), c.nota_entrada);
            q->execute();
            while (q->next()) existentes.insert(q->value(0).toLongLong());
        }
        // Collects the species to keep for the NOT IN list; converting each to an integer leaves
        // only digits in the text. With no items the condition is left out, since an empty IN list
        // is not valid SQL, and all the note's non-incentive items go.
        QStringList especies;
        for (const ItemNota& it : itens) {
            especies << QString::number(it.ESPECIE.toLongLong());
            if (existentes.count(it.ESPECIE.toLongLong())) {
                s().execute(QStringLiteral("UPDATE /*PRG# 3321*/ KARVO_PEC.ITEM_ESPECIE_NOTA SET quantidade = :Q, "
                                           "valor_unitario = :VU, valor_total = :VT WHERE sequencial_nota_entrada = "
                                           ":NOTA AND id_especie_gado = :ESPECIE AND NVL(incentivo_precoce, 0) = 0"),
                            {{"Q", it.QUANTIDADE},
                             {"VU", it.VALOR_UNITARIO},
                             {"VT", it.SUBTOTAL},
                             {"NOTA", c.nota_entrada},
                             {"ESPECIE", it.ESPECIE}});
            } else if (c.nota_entrada > 0) {
                insereItem(it, false);
            }
        }
        // Species no longer settled leave the note (incentive items stay).
        s().execute(
            QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE "
                           "SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(INCENTIVO_PRECOCE, 0) = 0%1")
                .arg(especies.isEmpty()
                         ? QString()
                         : QStringLiteral(" AND ID_ESPECIE_GADO NOT IN (%1)").arg(especies.join(QLatin1Char(',')))),
            nota);
    }
    c.NumeroLote = 0;
    tela.ReabreFormasPagamento(QVariant());
    if (c.nota_entrada > 0)
        passo(QStringLiteral("Erro ao gerar a Tributação Faturamento da Nota Entrada: "), [&] {
            try {
                tributa(c.nota_entrada);
                // The IRRF and CSLL undone above are worked out again on the new values.
                outrosImpostos();
            } catch (...) {
                // A failed tax calculation removes the note with what hangs on it, and then the
                // same exception goes to passo for its text. limpaNota still needs the key, so it
                // is not reset before.
                limpaNota(l);
                throw;
            }
        });
}

// Chooses the base date for the due dates: A takes DataAbate, F takes DataEmissao, anything else
// DataEmbarque. During a post the rule comes from par; a call from outside a post finds lido false
// and reads that one column.
void LancamentoAcerto::Impl::abreFormaPagamentoOC() {
    QString forma = par.formaCalculoVencimento;
    if (!lido)
        forma = s().scalar(QStringLiteral("SELECT FORMA_CALCULO_VENCIMENTO FROM KARVO_PEC.PARAMETROS "
                                          "WHERE CODIGO_EMPRESA = :E"),
                           {{QStringLiteral("E"), empresa()}})
                    .toString();
    QVariant data;
    if (forma == QLatin1String("A"))
        data = tela.DataAbate();
    else if (forma == QLatin1String("F"))
        data = tela.DataEmissao();
    else
        data = tela.DataEmbarque();
    TQuery* q = self.Q_FormaPagamentoOC.get();
    // Closed first so that Open runs again with the new parameters, and left open for financeiro
    // to walk through. The date goes in as dd/MM/yyyy text, the format the query's TO_DATE
    // expects; a base date on the 10th with DIAS 5 falls due on the 15th.
    q->Close();
    q->ParamByName(QStringLiteral("DATA_FATURAMENTO"))->setValue(data.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->setValue(tela.OrdemCompra());
    q->Open();
}

void LancamentoAcerto::Impl::financeiro(const Linha& l) {
    const QVariant ordem = tela.OrdemCompra();
    // When the category generates no financial entries, no advance or line is written, but the
    // temporary rows, the old titles and the old lines are still removed.
    const bool gera = par.geraFinanceiro == 1;
    try {
        // Column 3 says whether the advance has a payable title, and column 4 gives the key to
        // use. For FINANCEIRO rows or TITULO_PAGAR 1 the row's own ID_ADIANTAMENTO_COMPRA_GADO
        // serves as the title key; otherwise the title recorded on the purchase advance is taken,
        // and without one the row counts as an advance without title.
        auto q = s().prepare(QStringLiteral(
            "SELECT /*PRG# 3321*/ T.CODIGO_EMPENHO, T.VALOR, NVL(T.VALOR_RESSARCIMENTO, 0), "
            "CASE WHEN T.TIPO = 'FINANCEIRO' OR NVL(T.TITULO_PAGAR, 0) = 1 THEN 1 "
            "WHEN A.SEQUENCIAL_TITULO_PAGAR IS NOT NULL THEN 1 ELSE 0 END, "
            "CASE WHEN T.TIPO <> 'FINANCEIRO' AND NVL(T.TITULO_PAGAR, 0) <> 1 AND A.SEQUENCIAL_TITULO_PAGAR IS NOT NULL "
            "THEN A.SEQUENCIAL_TITULO_PAGAR ELSE T.ID_ADIANTAMENTO_COMPRA_GADO END, T.ID_ADIANTAMENTO_COMPRA_GADO "
            "FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T LEFT JOIN KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A "
            "ON A.ID_ADIANTAMENTO_COMPRA_GADO = T.ID_ADIANTAMENTO_COMPRA_GADO "
            "WHERE T.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"));
        q->bind(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem);
        q->execute();
        struct Adiantamento {
            QVariant empenho, valor, ressarcimento, chave, id;
            bool titulo;
        };
        std::vector<Adiantamento> lista;
        while (q->next())
            lista.push_back(
                {q->value(0), q->value(1), q->value(2), q->value(4), q->value(5), numero(q->value(3)) == 1});
        q.reset();
        if (gera)
            for (const Adiantamento& a : lista) {
                // A titled advance is stored with its title, and the title is pointed at the note.
                // Q_Exclui_Nota finds such titles through this table and detaches them instead of
                // deleting them. An advance without title is stored by its own id.
                if (a.titulo) {
                    s().execute(QStringLiteral("INSERT /*PRG# 3321*/ INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA "
                                               "(id_adiantamento_nota_entrada, sequencial_nota_entrada, %1valor, "
                                               "sequencial_titulo_pagar, valor_ressarcimento) VALUES "
                                               "(KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :NOTA, %2:VALOR, "
                                               ":TITULO, :RESSARCIMENTO)")
                                    .arg(a.empenho.isNull() ? QString() : QStringLiteral("codigo_empenho, "),
                                         a.empenho.isNull() ? QString() : QStringLiteral(":EMPENHO, ")),
                                {{"NOTA", c.nota_entrada},
                                 {"EMPENHO", a.empenho},
                                 {"VALOR", a.valor},
                                 {"TITULO", a.chave},
                                 {"RESSARCIMENTO", a.ressarcimento}});
                    s().execute(
                        QStringLiteral("UPDATE /*PRG# 3321*/ KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = "
                                       ":NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                        {{"NOTA", c.nota_entrada}, {"TITULO", a.chave}});
                } else {
                    s().execute(
                        QStringLiteral("INSERT /*PRG# 3321*/ INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA "
                                       "(id_adiantamento_nota_entrada, sequencial_nota_entrada, codigo_empenho, "
                                       "valor, id_adiantamento_compra_gado) VALUES "
                                       "(KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :NOTA, :EMPENHO, "
                                       ":VALOR, :ID)"),
                        {{"NOTA", c.nota_entrada}, {"EMPENHO", a.empenho}, {"VALOR", a.valor}, {"ID", a.id}});
                }
            }
    } catch (const std::exception& e) {
        rollbackSeAtivo();
        erro(QStringLiteral("Erro ao incluir Adiantamento Nota Entrada: "), e);
    }
    try {
        // Emptied after copying, or the next post would tie the same advances to the note again.
        s().execute(QStringLiteral(" delete /*PRG# 3321*/ karvo_pec.temp_adiantamento_nota_entrada "));
    } catch (const std::exception& e) {
        rollbackSeAtivo();
        erro(QStringLiteral("Erro ao excluir ao Excluir o registro temporário Adiantamento Nota Entrada: "), e);
    }

    abreFormaPagamentoOC();
    // The titles of the lines replaced below go with them (the database's titles routine).
    s().execute(QStringLiteral("BEGIN KARVO_FIN.PKG_TITULO_PAGAR.EXCLUI_TITULOS_ACERTO(:ID_ACERTO); END;"),
                {{QStringLiteral("ID_ACERTO"), l.ID_ACERTO}});
    s().execute(QStringLiteral(" Delete /*PRG# 3321*/ From KARVO_PEC.ACERTO_FORMA_PAGAMENTO \n"
                               " Where ID_ACERTO = :ID_ACERTO \n"
                               "   and NVL(NOTA_OCORRENCIA_COMPLEMENTO,0) = 0  "),
                {{QStringLiteral("ID_ACERTO"), l.ID_ACERTO}});
    const double ocorrencia = par.ocorrencia;
    TQuery* formas = self.Q_FormaPagamentoOC.get();
    // Without a positive net value, terms on the order and financial generation, the settlement is
    // left without ordinary payment lines and the routine that makes titles is not called.
    if (!(l.VALOR_LIQUIDO > 0 && !formas->IsEmpty() && gera)) return;

    const bool transferencia = tela.CompraTransferencia() == 1;
    bool escrita = false;
    for (formas->First(); !formas->Eof(); formas->Next()) {
        // Checked inside the loop, so the warning comes only when a line is about to be written.
        // It is thrown outside the inner try, so no step text is put before its own.
        if (transferencia && numero(par.especieTransferencia) == 0)
            throw EAvisoLancamento(
                QStringLiteral("ATENÇÃO: Informar a Espécie Transferência no cadastro de "
                               "Parâmetro Compra de Gado, na aba geral "));
        if (transferencia && numero(par.empenhoTransferencia) == 0)
            throw EAvisoLancamento(
                QStringLiteral("ATENÇÃO: Informar o Empenho Transferência no cadastro de "
                               "Parâmetro Compra de Gado, na aba geral "));
        // Three terms of 33.33 percent on a net value of 1000 give 333.30 each, 999.90 together;
        // encerramento later adds the missing 0.10 to one line. VALOR leaves out the occurrence
        // amount, which is stored beside it.
        const double porcentagem = formas->FieldByName(QStringLiteral("PORCENTAGEM"))->AsFloat();
        // A transfer purchase uses its own commitment for each line. Otherwise FORMA_PAGAMENTO VI
        // takes empenhoAVista and any other type empenhoAPrazo.
        const QVariant empenho = transferencia ? par.empenhoTransferencia
                                 : formas->FieldByName(QStringLiteral("FORMA_PAGAMENTO"))->AsString() ==
                                         QLatin1String("VI")
                                     ? par.empenhoAVista
                                     : par.empenhoAPrazo;
        // Amounts are money: rounded to the cent as the column keeps them; the
        // closing adjustment puts the remainder on one line.
        try {
            s().execute(
                QStringLiteral(
                    "INSERT /*PRG# 3321*/ INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, "
                    "ID_ACERTO, CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, "
                    "VALOR_ADIANTAMENTO, VALOR_OCORRENCIA, CODIGO_EMPENHO, SITUACAO_PAGAMENTO, "
                    "SEQUENCIAL_NOTA_ENTRADA) VALUES (KARVO_PEC.SQ_ACERTO_FORMA_PAGAMENTO.NEXTVAL, "
                    ":ID_ACERTO, :FORMA, :ESPECIE, :DATA, :PERCENTAGEM, :VALOR, :ADIANTAMENTO, "
                    ":OCORRENCIA, :EMPENHO, 'C', :NOTA)"),
                {{"ID_ACERTO", l.ID_ACERTO},
                 {"FORMA", formas->FieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->Value()},
                 {"ESPECIE", transferencia ? par.especieTransferencia
                                           : formas->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value()},
                 {"DATA", QDate::fromString(formas->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsString(),
                                            QStringLiteral("dd/MM/yyyy"))},
                 {"PERCENTAGEM", porcentagem},
                 {"VALOR", Arredonda(2, porcentagem * l.VALOR_LIQUIDO / 100)},
                 {"ADIANTAMENTO", Arredonda(2, porcentagem * l.VALOR_ADIANTAMENTO / 100)},
                 {"OCORRENCIA", Arredonda(2, porcentagem * ocorrencia / 100)},
                 {"EMPENHO", empenho},
                 {"NOTA", c.nota_entrada}});
            escrita = true;
        } catch (const std::exception& e) {
            // A new note is removed by the caller; a note of an earlier post
            // goes back with the save's transaction.
            if (!notaNova) limpaNota(l);
            erro(QStringLiteral("Erro ao Incluir A forma de pagamento do acerto: "), e);
        }
    }
    if (escrita) {
        // Each new line gets its payable title, read back by the closing steps.
        s().execute(QStringLiteral("BEGIN KARVO_FIN.PKG_TITULO_PAGAR.GERA_TITULOS_ACERTO(:ID_ACERTO); END;"),
                    {{QStringLiteral("ID_ACERTO"), l.ID_ACERTO}});
        // CURRVAL is the last key this session drew and fails in a session that has drawn none, so
        // it is read only after a line was written.
        c.acerto_forma_pagamento = numero(
            s().scalar(QStringLiteral("SELECT KARVO_PEC.SQ_ACERTO_FORMA_PAGAMENTO.CURRVAL FROM DUAL")));
    }
}

void LancamentoAcerto::Impl::encerramento(const Linha& l) {
    // Remembered before the lines are changed and handed back when they are reopened, so that the
    // screen can return to it.
    const QVariant atual = tela.FormaPagamentoAtual();
    {
        // Sums the lines per note of their titles, the settlement's own note as A and its
        // complement as C, and names the lowest title of each. Lines without a matching title are
        // left out by the joins.
        auto q = s().prepare(QStringLiteral(
            "SELECT /*PRG# 3321*/ X.TIPO, X.SEQUENCIAL_NOTA, MIN(X.SEQUENCIAL_TITULO_PAGAR), SUM(NVL(X.VALOR, 0)) FROM "
            "(SELECT CASE WHEN T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA THEN 'A' ELSE 'C' END TIPO, "
            "T.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA, F.SEQUENCIAL_TITULO_PAGAR, F.VALOR "
            "FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F, KARVO_FIN.TITULO_PAGAR T, KARVO_PEC.ACERTO A "
            "WHERE F.ID_ACERTO = :ID_ACERTO AND A.ID_ACERTO = F.ID_ACERTO "
            "AND T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR "
            "AND (T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA "
            "OR T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_COMPLEMENTO)) X "
            "GROUP BY X.TIPO, X.SEQUENCIAL_NOTA ORDER BY X.TIPO"));
        q->bind(QStringLiteral("ID_ACERTO"), l.ID_ACERTO);
        q->execute();
        std::vector<std::pair<QVariant, double>> ajustes;
        while (q->next()) {
            // Brings the lines of the settlement's note to net value plus occurrences. With net
            // 1000, lines of 999.90 and occurrences of 70 the difference is 70.10. A second run
            // finds 1070 and gets 0, so repeated posts do not add it again. Rounding to the cent
            // keeps binary noise from counting as a difference.
            const double diferenca = Arredonda(2, l.VALOR_LIQUIDO - numero(q->value(3)) + par.ocorrencia);
            if (diferenca != 0 && par.geraFinanceiro == 1) ajustes.emplace_back(q->value(2), diferenca);
        }
        q.reset();
        for (const auto& [titulo, diferenca] : ajustes)
            s().execute(QStringLiteral(" UPDATE /*PRG# 3321*/ KARVO_PEC.ACERTO_FORMA_PAGAMENTO \n"
                                       "    SET VALOR = VALOR + :DIFERENCA \n"
                                       " WHERE ID_ACERTO = :ID_ACERTO \n"
                                       "   AND SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
                        {{"DIFERENCA", diferenca}, {"ID_ACERTO", l.ID_ACERTO}, {"SEQUENCIAL_TITULO_PAGAR", titulo}});
        // The remainder reaches the title of its line.
        if (!ajustes.empty())
            s().execute(QStringLiteral("BEGIN KARVO_FIN.PKG_TITULO_PAGAR.GERA_TITULOS_ACERTO(:ID_ACERTO); END;"),
                        {{QStringLiteral("ID_ACERTO"), l.ID_ACERTO}});
    }
    tela.ReabreFormasPagamento(atual);
    icmsProdutor(l);
    // Cleared last: if an earlier step throws, the flag stays set and the next save rebuilds the
    // note's values and lines.
    c.gerando_acerto = false;
}

// The ICMS of the producer notes of the order and ranch (of this settlement
// when the company's GERA_ICMS_NFP is 1), for the species of the note's items,
// plus their freight ICMS paid at origin, stored on the note. A note's ICMS is
// shared among its species by the value of its items.
void LancamentoAcerto::Impl::icmsProdutor(const Linha& l) {
    if (c.nota_entrada <= 0) return;
    QString filtro;
    const QStringList numeros = l.NOTA_FISCAL_PRODUTOR.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!numeros.isEmpty()) {
        // The list is the settlement's text; only whole numbers go into the statement.
        QStringList validos;
        // A list such as 12, 34x,56 keeps 12 and 56. When no entry is a number there is no filter,
        // and all producer notes of the order and ranch count.
        for (const QString& t : numeros) {
            bool ok = false;
            const qlonglong numero = t.trimmed().toLongLong(&ok);
            if (ok) validos << QString::number(numero);
        }
        if (!validos.isEmpty())
            filtro = QStringLiteral("AND N.NUMERO_NOTA_FISCAL_PRODUTOR IN (") + validos.join(QLatin1Char(',')) +
                     QStringLiteral(")");
    }
    // A producer note with ICMS 120 and items worth 1000, of which 600 are of the note's species,
    // adds 120 * 600 / 1000 = 72. T.VALOR <> 0 prevents a division by zero. The freight part is
    // neither shared by species nor filtered by number, and is bound to this settlement in either
    // case. The sum is rounded to cents.
    QString sql = QStringLiteral(
        "SELECT /*PRG# 3321*/ ROUND(NVL((SELECT SUM(N.VALOR_ICMS * E.VALOR / T.VALOR) "
        "FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N, "
        "(SELECT I.ID_NOTA_FISCAL_PRODUTOR, SUM(NVL(I.VALOR_TOTAL, 0)) VALOR FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I "
        "WHERE I.ID_ESPECIE_GADO IN (SELECT ID_ESPECIE_GADO FROM KARVO_PEC.ITEM_ESPECIE_NOTA "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA) GROUP BY I.ID_NOTA_FISCAL_PRODUTOR) E, "
        "(SELECT ID_NOTA_FISCAL_PRODUTOR, SUM(NVL(VALOR_TOTAL, 0)) VALOR FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR "
        "GROUP BY ID_NOTA_FISCAL_PRODUTOR) T "
        "WHERE E.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR AND T.ID_NOTA_FISCAL_PRODUTOR = "
        "N.ID_NOTA_FISCAL_PRODUTOR AND T.VALOR <> 0 AND N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
        "AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL AND (:ID_ACERTO = 0 OR N.ID_ACERTO = :ID_ACERTO) "
        "/*FILTRO*/), 0) + NVL((SELECT SUM(N.VALOR_ICMS_FRETE_REC_ORIGEM) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N "
        "WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL "
        "AND N.ID_ACERTO = :ID_ACERTO_FRETE), 0), 2) FROM DUAL");
    sql.replace(QStringLiteral("/*FILTRO*/"), filtro);
    // An ID_ACERTO of 0 makes the first half of its OR true and so drops the settlement condition
    // from the ICMS sum.
    const QVariant icms = s().scalar(sql, {{"NOTA", c.nota_entrada},
                                           {"ID_ORDEM_COMPRA_GADO", tela.OrdemCompra()},
                                           {"ID_PROPRIEDADE_RURAL", l.ID_PROPRIEDADE_RURAL},
                                           {"ID_ACERTO", par.geraIcmsNfp == 1 ? l.ID_ACERTO : QVariant(0)},
                                           {"ID_ACERTO_FRETE", l.ID_ACERTO}});
    // The mode is meant for this one update and is switched off on the failing path too, so that
    // it does not outlast the update.
    s().execute(QStringLiteral("BEGIN KARVO.PKG_RPL.enable_replication_mode; END;"));
    try {
        s().execute(QStringLiteral("UPDATE /*PRG# 3321*/ KARVO_MAT.NOTA_ENTRADA SET icms_rec_origem = :ICMS "
                                   "WHERE sequencial_nota_entrada = :NOTA"),
                    {{"ICMS", icms}, {"NOTA", c.nota_entrada}});
    } catch (...) {
        s().execute(QStringLiteral("BEGIN KARVO.PKG_RPL.disable_replication_mode; END;"));
        throw;
    }
    s().execute(QStringLiteral("BEGIN KARVO.PKG_RPL.disable_replication_mode; END;"));
}

// Impl keeps a reference to this object and reaches Q_FormaPagamentoOC through it, so the object
// must stay where it was built.
LancamentoAcerto::LancamentoAcerto(TDatabase* database, CamposAcerto& campos, TelaLancamento& tela)
    : Q_FormaPagamentoOC(std::make_unique<TQuery>()), d(std::make_unique<Impl>(*this, database, campos, tela)) {
    Q_FormaPagamentoOC->setObjectName(QStringLiteral("Q_FormaPagamentoOC"));
    Q_FormaPagamentoOC->setDatabaseName(database ? database->DatabaseName() : QStringLiteral("Data_Base"));
    Q_FormaPagamentoOC->SQL().setText(QStringLiteral(
        "SELECT /*PRG# 3321*/ FP.ID_FORMA_PAGAMEN_ORDEM_COMPRA, FP.CODIGO_FORMA_PAGAMENTO, FP.PORCENTAGEM, FP.DATA, \n"
        "       FP.SEQUENCIAL_ESPECIE_TITULO, F.DIAS, F.TIPO FORMA_PAGAMENTO, \n"
        "       TO_CHAR(TO_DATE(:DATA_FATURAMENTO, 'DD/MM/YYYY') + NVL(F.DIAS, 0), 'DD/MM/YYYY') DATA_VENCIMENTO \n"
        "  FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FP, KARVO_MAT.FORMA_PAGAMENTO F \n"
        " WHERE F.CODIGO_FORMA_PAGAMENTO = FP.CODIGO_FORMA_PAGAMENTO \n"
        "   AND FP.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"));
    Q_FormaPagamentoOC->ParamByName(QStringLiteral("DATA_FATURAMENTO"))->setDataType(ftString);
}

LancamentoAcerto::~LancamentoAcerto() = default;

void LancamentoAcerto::AbreFormaPagamentoOC() { d->abreFormaPagamentoOC(); }

// Runs one post from start to end. A failure in the modes, in financeiro or in encerramento leaves
// through the catch below, which sets the shared values so that the next save knows whether a note
// exists.
void LancamentoAcerto::Q_AcertoAfterPost(TQuery* Q_Acerto) {
    CamposAcerto& c = d->c;
    TelaLancamento& tela = d->tela;
    if (Q_Acerto->UpdatesPending() && c.situacao_acerto == QLatin1String("NFP")) {
        d->gravaPendente(Q_Acerto);
        return;
    }
    Linha l(Q_Acerto);
    d->leParametros(l, tela.CategoriaEntrada());
    // Resets lido on each way out, returns and exceptions included, so that a later
    // AbreFormaPagamentoOC does not rely on the parameters of this post.
    struct Fim {
        Impl* d;
        ~Fim() { d->lido = false; }
    } fim{d.get()};
    tela.HabilitaBonus();
    tela.PostaOcorrencias();
    c.id_acerto = numero(l.ID_ACERTO);
    // When Terceiros is true the post stops here: id_acerto is set and the occurrences were
    // handled, but no note or payment line is written.
    if (tela.Terceiros()) return;

    d->notaNova = false;
    // Kept because modoN clears NumeroLote; the catch below needs it when a committed note is
    // deleted.
    const double lote = c.NumeroLote;
    if (c.nota_pendente > 0 && (c.situacao_acerto == QLatin1String("N") || c.situacao_acerto == QLatin1String("A"))) {
        // The note an earlier post could not remove goes first, with what
        // hangs on it; the settlement is posted as new. In the save's
        // transaction the key is forgotten once that commits.
        Q_Exclui_Nota(d->s(), c.nota_pendente, l.SEQUENCIAL_NOTA_COMPLEMENTO, tela.OrdemCompra());
        if (!d->db->InTransaction()) c.nota_pendente = 0;
        c.situacao_acerto = QStringLiteral("N");
        c.nota_entrada = 0;
        // The copied row still names the removed note, so its key is cleared along with the shared
        // one.
        l.SEQUENCIAL_NOTA_ENTRADA = 0;
    }
    const bool novo = c.situacao_acerto == QLatin1String("N");
    // A note without a supplier is listed nowhere: refused before anything is written.
    if ((novo || c.situacao_acerto == QLatin1String("A")) && numero(l.CODIGO_FORNECEDOR) <= 0)
        throw ELancamentoAcerto(QString::fromUtf8(
            "O pecuarista do acerto não tem cadastro de fornecedor: cadastre-o para gerar a nota de entrada."));
    try {
        if (novo)
            d->modoN(Q_Acerto, l);
        else if (c.situacao_acerto == QLatin1String("A"))
            d->modoA(Q_Acerto, l);
        if (c.gerando_acerto && c.nota_entrada > 0) d->financeiro(l);
        d->encerramento(l);
    } catch (...) {
        // A note made by this post and committed already goes again with what
        // hangs on it, so that a failed post leaves none of it behind.
        if (d->notaNova && !d->db->InTransaction()) {
            // Taken before the clean-up so that the first failure can be quoted even if the
            // clean-up throws.
            const std::exception_ptr falha = std::current_exception();
            // The lot's items come again with the next post's note.
            c.NumeroLote = lote;
            try {
                d->limpaNota(l);
            } catch (const std::exception& limpeza) {
                // The note stays: both failures are told, and its key is kept
                // for the next post, which removes it before anything else.
                c.nota_pendente = c.nota_entrada;
                throw ELancamentoAcerto(mensagem(falha) + QLatin1Char('\n') +
                                        QStringLiteral("Erro ao excluir a Nota de Entrada do acerto: ") +
                                        QLatin1Char('\n') + mensagem(limpeza));
            }
            // modoN may already have set A; with the note gone, the next save has to make a new
            // one.
            c.situacao_acerto = QStringLiteral("N");
            c.nota_entrada = 0;
        } else if (novo && !d->notaNova) {
            c.nota_entrada = 0;  // the new note went with the rollback
        }
        throw;
    }
}

// Uses the same SQL text as the post's single read, so a separate call and the post work out the
// amount by the same rule.
double ValorOcorrencia(hostdb::Session& session, double ID_Acerto) {
    return numero(session.scalar(QStringLiteral("SELECT ") + kSqlOcorrencia + QStringLiteral(" FROM DUAL"),
                                 {{QStringLiteral("ID_ACERTO"), ID_Acerto}}));
}

double ValorOcorrenciaNFComplementoDebito(hostdb::Session& session, double ID_Acerto) {
    return numero(session.scalar(QStringLiteral("SELECT ") + kSqlDebitoComplemento + QStringLiteral(" FROM DUAL"),
                                 {{QStringLiteral("ID_ACERTO"), ID_Acerto}}));
}

double ValorDevolucaoAcerto(hostdb::Session& session, double id_acerto) {
    return numero(
        session.scalar(QStringLiteral("SELECT KARVO_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(:ID_ACERTO) FROM DUAL"),
                       {{QStringLiteral("ID_ACERTO"), id_acerto}}));
}

int GeraFinanceiro(hostdb::Session& session, const QVariant& codigoEmpresa, const QVariant& categoria) {
    return inteiro(
        session.scalar(QStringLiteral("SELECT ") + kSqlGeraFinanceiro + QStringLiteral(" FROM DUAL"),
                       {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}, {QStringLiteral("CATEGORIA"), categoria}}));
}

double CategoriaContabiliza(hostdb::Session& session, const QVariant& categoria) {
    return numero(session.scalar(QStringLiteral("SELECT NVL(CONTABILIZAR, 0) FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA "
                                                "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"),
                                 {{QStringLiteral("CATEGORIA"), categoria}}));
}

// Deletes a note and its complement with the rows that hang on them, and the notes themselves
// last. The order matters: the titles of advances are found through ADIANTAMENTO_NOTA_ENTRADA, so
// they are detached before those rows are deleted, and before the titles that still name the notes
// are deleted too.
void Q_Exclui_Nota(hostdb::Session& session, double sequencial_nota_entrada, double sequencial_nota_complemento,
                   const QVariant& ID_ORDEM_COMPRA_GADO) {
    const hostdb::Params notas{{QStringLiteral("N"), sequencial_nota_entrada},
                               {QStringLiteral("C"), sequencial_nota_complemento}};
    // Only a transaction begun here is committed or rolled back here; inside the caller's, the
    // failure is passed on and the caller decides.
    const bool propria = !session.inTransaction();
    if (propria) session.begin();
    try {
        // Advance titles linked to the notes are only detached, as are the titles of the order's advances.
        session.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                                       "WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C) AND SEQUENCIAL_TITULO_PAGAR IN "
                                       "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA "
                                       "WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C))"),
                        notas);
        session.execute(
            QStringLiteral("DELETE FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)"), notas);
        session.execute(
            QStringLiteral("DELETE FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)"),
            notas);
        session.execute(QStringLiteral("DELETE FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                        notas);
        // Titles of the order's advances are detached from the main note as well; the delete from
        // TITULO_PAGAR below would otherwise take them along.
        session.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND SEQUENCIAL_TITULO_PAGAR IN "
                                       "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO "
                                       "WHERE ID_ORDEM_COMPRA_GADO = :O)"),
                        {{QStringLiteral("N"), sequencial_nota_entrada}, {QStringLiteral("O"), ID_ORDEM_COMPRA_GADO}});
        // The payment lines, due dates and tax rows of the notes go with them.
        session.execute(
            QStringLiteral("DELETE FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)"),
            notas);
        session.execute(
            QStringLiteral("DELETE FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)"), notas);
        session.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)"),
                        notas);
        session.execute(
            QStringLiteral("DELETE FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)"),
            notas);
        // The settlement lets go of both keys before the notes are deleted, so it is not left
        // pointing at a missing note.
        session.execute(QStringLiteral("UPDATE KARVO_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = NULL, "
                                       "SEQUENCIAL_NOTA_COMPLEMENTO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                        notas);
        session.execute(QStringLiteral("DELETE FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)"),
                        notas);
        if (propria) session.commit();
    } catch (...) {
        if (propria) session.rollback();
        throw;
    }
}

}  // namespace billing
