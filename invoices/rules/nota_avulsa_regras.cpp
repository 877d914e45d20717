/*
 * Applies the rules for numbering, checking, storing and deleting manual outgoing notes. While a
 * note is edited, the ValidarCategoria functions and SugereNumeroNota propose species, series and
 * number. GravaNota then runs RegrasGravacao on a copy of the note, which checks it, fills derived
 * columns and settles the number, and writes the row in the same transaction. ContextoNota carries
 * the number proposal from the first step to the second. Refusals travel as RecusaNota exceptions,
 * which also cause the rollback of a transaction opened here.
 */
#include "invoices/rules/nota_avulsa_regras.h"

#include "packages/karvo_mat/nota_entrada_regras.h"

#include <cmath>

namespace invoices {

namespace {

using hostdb::Params;
using Tipo = RecusaNota::Tipo;

// Null and text that is not a number give 0, and a fraction is cut: 1.9 gives 1. Callers that must
// tell null from 0 have to test the variant first.
int inteiro(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A column name cannot be bound as a parameter, so it is put into the SQL text; callers pass fixed
// names. There is no WHERE, so the table is read as a single row of settings, and a null setting
// comes back as empty text.
QString cfg(hostdb::Session& s, const QString& coluna) {
    return s.scalar(QStringLiteral("SELECT %1 FROM KARVO.CONFIG_KARVO").arg(coluna)).toString().trimmed();
}

QString ramoAtividade(hostdb::Session& s, const QVariant& empresa) {
    return s.scalar(QStringLiteral("SELECT RAMO_ATIVIDADE FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                    {{QStringLiteral("E"), empresa}})
        .toString()
        .trimmed();
}

bool frigOuSoap(const QString& ramo) { return ramo == u"FRIG" || ramo == u"SOAP"; }

// Keeps the row as variants so that a null column can still be told from 0. The flag existe tells
// a category that was not found from one whose columns are null; in both cases i gives 0 and t
// gives empty text.
struct Categoria {
    bool existe = false;
    QVariantMap c;
    int i(const char* coluna) const { return inteiro(c.value(QLatin1String(coluna))); }
    QString t(const char* coluna) const { return c.value(QLatin1String(coluna)).toString().trimmed(); }
};

Categoria categoria(hostdb::Session& s, const QVariant& seq) {
    Categoria r;
    if (seq.isNull()) return r;
    auto q = s.prepare(QStringLiteral(
        "SELECT ATIVA, OPERACAO, PERMITE_NOTA_AVULSA, PERMISSAO_EMPRESA, UTILIZA_SERIE_ESPECIFICA, SERIE_ESPECIFICA, "
        "ESPECIE_ESPECIFICA, ESPECIE, SERIE FROM KARVO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"));
    q->bind(QStringLiteral("C"), seq);
    q->execute();
    if (!q->next()) return r;
    r.existe = true;
    // Values are read by position, so these names must follow the order of the SELECT, and the
    // loop's bound of 9 must match their count.
    const char* nomes[] = {"ATIVA", "OPERACAO", "PERMITE_NOTA_AVULSA", "PERMISSAO_EMPRESA", "UTILIZA_SERIE_ESPECIFICA",
                           "SERIE_ESPECIFICA", "ESPECIE_ESPECIFICA", "ESPECIE", "SERIE"};
    for (int k = 0; k < 9; ++k) r.c.insert(QLatin1String(nomes[k]), q->value(k));
    return r;
}

struct Parametros {
    QString especie, serie, especieNfse, serieNfse;
    // Starts as true so that a company without a row in PARAMETROS counts as having no series,
    // just like one whose series is blank.
    bool serieNula = true;
    int controlaNumeracao = 0;
};

Parametros parametros(hostdb::Session& s, const QVariant& empresa) {
    Parametros p;
    auto q = s.prepare(QStringLiteral("SELECT ESPECIE, SERIE, ESPECIE_NFSE, SERIE_NFSE, CONTROLA_NUMERACAO_NOTA "
                                      "FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
    q->bind(QStringLiteral("E"), empresa);
    q->execute();
    if (!q->next()) return p;
    p.especie = q->value(0).toString();
    p.serie = q->value(1).toString();
    p.serieNula = vazio(q->value(1));
    p.especieNfse = q->value(2).toString();
    p.serieNfse = q->value(3).toString();
    p.controlaNumeracao = inteiro(q->value(4));
    return p;
}

// The key GERAR_NUMERO_NFE counts under: the kind, or the kind with the
// category's own series and species.
QString chaveNfe(const PropostaNFe& p) {
    // Kind "ns" alone gives "NS"; with series "5" and species "nf" it gives "NS:5:NF". A part left
    // empty while the other is set keeps its colon, as in "NS::NF".
    if (p.serie.isEmpty() && p.especie.isEmpty()) return p.tipo.toUpper();
    return p.tipo.toUpper() + QLatin1Char(':') + p.serie.trimmed() + QLatin1Char(':') + p.especie.trimmed().toUpper();
}

// The number GERAR_NUMERO_NFE would hand out next; reserves nothing.
double previstoNfe(hostdb::Session& s, const PropostaNFe& p) {
    // MAX over no rows is null, so a key that has not been counted yet previews as 1. Another user
    // may take the previewed number before the save.
    return s.scalar(QStringLiteral("SELECT NVL(MAX(ULTIMO_NUMERO), 0) + 1 FROM KARVO_MAT.NUMERACAO_NFE "
                                   "WHERE CODIGO_EMPRESA = :E AND TIPO = :T"),
                    {{QStringLiteral("E"), p.empresa}, {QStringLiteral("T"), chaveNfe(p)}})
        .toDouble();
}

double geraNumeroNfe(hostdb::Session& s, const PropostaNFe& p) {
    Params a{{QStringLiteral("E"), p.empresa}, {QStringLiteral("T"), p.tipo}};
    QString sql = QStringLiteral("SELECT KARVO_MAT.GERAR_NUMERO_NFE(:E, :T) FROM DUAL");
    // The same test as in chaveNfe decides between the short and the long call, so the previewed
    // counter and the one drawn from stay in step. The two extra parameters are added together
    // with their placeholders.
    if (!p.serie.isEmpty() || !p.especie.isEmpty()) {
        sql = QStringLiteral("SELECT KARVO_MAT.GERAR_NUMERO_NFE(:E, :T, :S, :P) FROM DUAL");
        a.push_back({QStringLiteral("S"), p.serie});
        a.push_back({QStringLiteral("P"), p.especie});
    }
    return s.scalar(sql, a).toDouble();
}

// NVL(MAX, 0) + 1 over the company's outgoing notes of the species and series
// and its own entry notes (ORIGEM 'D', 'F') of the same.
double livrePorEspecieSerie(hostdb::Session& s, const QVariant& empresa, const QString& especie, const QString& serie,
                            bool maiusculas) {
    // The condition replaces both %1 marks below, so the outgoing and entry halves compare species
    // alike. With maiusculas, "nf" and "NF" share one sequence; without it they count apart. If
    // the highest outgoing number is 57 and the highest entry number 60, the result is 61; with no
    // notes at all it is 1.
    const QString e = maiusculas ? QStringLiteral("UPPER(ESPECIE) = UPPER(:P)") : QStringLiteral("ESPECIE = :P");
    return s.scalar(QStringLiteral("SELECT NVL(MAX(N), 0) + 1 FROM ("
                                   "SELECT MAX(NOTA_SAIDA) N FROM KARVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                                   "AND %1 AND SERIE = :S "
                                   "UNION ALL SELECT MAX(NOTA_ENTRADA) N FROM KARVO_MAT.NOTA_ENTRADA "
                                   "WHERE CODIGO_EMPRESA = :E AND %1 AND SERIE = :S AND ORIGEM IN ('D','F'))")
                        .arg(e),
                    {{QStringLiteral("E"), empresa}, {QStringLiteral("P"), especie}, {QStringLiteral("S"), serie}})
        .toDouble();
}

// Ends in a throw, so the code after a call runs just when its condition did not hold.
void recusa(Tipo tipo, const QString& mensagem, const QString& campo = {}, bool primeiraPagina = false) {
    throw RecusaNota(tipo, mensagem, campo, primeiraPagina);
}

// Two nulls are equal and a null differs from a value. When both sides read as numbers they are
// compared with a tolerance of 1e-9, so the text "10.0" equals the number 10 and rounding noise in
// a total does not count as a change; otherwise the texts are compared.
bool diferente(const QVariant& a, const QVariant& b) {
    if (a.isNull() != b.isNull()) return true;
    if (a.isNull()) return false;
    bool ok1 = false, ok2 = false;
    const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
    if (ok1 && ok2) return std::fabs(x - y) > 1e-9;
    return a.toString() != b.toString();
}

// Table and key column go into the SQL text and have to be fixed names, while the value is bound.
// A null ATIVA reads as 0 and therefore as inactive.
bool entidadeAtiva(hostdb::Session& s, const QString& tabela, const QString& chave, const QVariant& valor) {
    return inteiro(s.scalar(QStringLiteral("SELECT E.ATIVA FROM %1 T, KARVO_VEN.ENTIDADE E "
                                           "WHERE E.ID_ENTIDADE = T.ID_ENTIDADE AND T.%2 = :V")
                                .arg(tabela, chave),
                            {{QStringLiteral("V"), valor}})) == 1;
}

// A receivable title's change is refused while one of the note's titles is
// settled or carries a typed instruction; otherwise its automatic
// instructions, the titles and their links go.
void removeTitulos(hostdb::Session& s, const QVariant& nota) {
    const Params n{{QStringLiteral("N"), nota}};
    const QString titulos = QStringLiteral(
        "SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "WHERE R.SEQUENCIAL_NOTA_SAIDA = :N");
    // Settled titles are looked for across the whole note before the first delete.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL "
                                "AND SEQUENCIAL_TITULO_RECEBER IN (%1)")
                     .arg(titulos),
                 n)
            .toInt() > 0)
        recusa(Tipo::Excecao, QStringLiteral("A Atualização do valor do Titulo não será permitida, pois existem "
                                             "títulos Baixados para esta Nota"));
    // The titles are read into a list first because the links that identify them are deleted
    // before the titles themselves.
    auto q = s.prepare(titulos + QStringLiteral(" ORDER BY R.SEQUENCIAL_TITULO_RECEBER"));
    q->bind(QStringLiteral("N"), nota);
    q->execute();
    QList<QVariant> lista;
    while (q->next()) lista << q->value(0);
    // A typed instruction on the second title refuses after the first title's automatic
    // instructions are already deleted. That is why this has to run inside the save's transaction,
    // where the refusal rolls those deletes back.
    for (const QVariant& t : lista) {
        const Params p{{QStringLiteral("T"), t}};
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = :T AND ORIGEM = 'M'"),
                     p)
                .toInt() > 0)
            recusa(Tipo::Excecao, QStringLiteral("A Atualização do valor do Titulo não será permitida, pois existem "
                                                 "instruções cadastras para este Título"));
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T "
                                 "AND ORIGEM = 'A'"),
                  p);
    }
    // The links first: they hold a foreign key to their title.
    s.execute(QStringLiteral("DELETE FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N"), n);
    for (const QVariant& t : lista)
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                  {{QStringLiteral("T"), t}});
}

// Inside the save, under the write lock: a number that another note of the
// company, species and series carries meanwhile gives way to the next free.
void retomaNumeroLivre(hostdb::Session& s, NotaLinha& n) {
    // A note without a number has nothing to compare and stays without one.
    if (n.v(QStringLiteral("NOTA_SAIDA")).isNull()) return;
    const Params p{{QStringLiteral("E"), n.v(QStringLiteral("CODIGO_EMPRESA"))},
                   {QStringLiteral("P"), n.v(QStringLiteral("ESPECIE"))},
                   {QStringLiteral("S"), n.v(QStringLiteral("SERIE"))},
                   {QStringLiteral("N"), n.v(QStringLiteral("NOTA_SAIDA"))},
                   {QStringLiteral("K"), n.v(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))}};
    // NVL turns a null species or series into a space on both sides, since null = null is not true
    // in SQL and two notes without a series would not be seen as rivals. The last condition leaves
    // the note itself out.
    const QString mesma = QStringLiteral(
        "CODIGO_EMPRESA = :E AND UPPER(NVL(ESPECIE, ' ')) = UPPER(NVL(:P, ' ')) AND NVL(SERIE, ' ') = NVL(:S, ' ') "
        "AND SEQUENCIAL_NOTA_SAIDA <> :K");
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = :N AND ") + mesma, p)
            .toInt() == 0)
        return;
    // The new number follows the highest one and does not fill gaps: if other notes carry 100, 103
    // and 105 and this one also wants 103, it moves on to 106.
    const double maximo =
        s.scalar(QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) FROM KARVO_MAT.NOTA_SAIDA WHERE ") + mesma, p)
            .toDouble();
    n.set(QStringLiteral("NOTA_SAIDA"), entry_notes::AjustaNumero(maximo + 1));
}

}  // namespace

// utf8_ is built from the member mensagem, because the parameter m has already been moved from.
// Members are initialised in the order of their declaration, so mensagem has to be declared before
// utf8_.
RecusaNota::RecusaNota(Tipo t, QString m, QString c, bool p, QString ti)
    : tipo(t), mensagem(std::move(m)), campo(std::move(c)), primeiraPagina(p), titulo(std::move(ti)),
      utf8_(mensagem.toUtf8()) {}

// Stops at the first rule that fails, so the order of the checks decides which message the user
// sees. It also changes n, deletes titles and locks tables along the way; it therefore needs an
// open transaction and a copy of the note that can be thrown away, both of which GravaNota
// provides.
void RegrasGravacao(hostdb::Session& s, NotaLinha& n, const ContextoNota& ctx) {
    auto col = [](const char* c) { return QLatin1String(c); };
    if (n.v(col("DATA_EMISSAO")).isNull())
        recusa(Tipo::Erro, QStringLiteral("É necessário informar a Data de Emissão da Nota! Por favor, verifique!"));
    if (n.v(col("DATA_SAIDA")).isNull())
        recusa(Tipo::Erro, QStringLiteral("É necessário informar a Data de Saída da Nota! Por favor, verifique!"));
    if (n.v(col("TOTAL_PRODUTOS")).isNull())
        recusa(Tipo::Erro, QStringLiteral("É necessário informar o Total dos Produtos! Por favor, verifique!"));
    if (n.v(col("CODIGO_INDICE")).isNull())
        recusa(Tipo::Erro, QStringLiteral("É necessário informar a Moeda! Por favor, verifique!"));
    // An empty series skips this test. Text that is not a whole number is refused like one outside
    // the range: "919" and "A20" fail, "920" and "969" pass.
    if (ctx.vCategoria == 1 && !n.texto(col("SERIE")).isEmpty()) {
        bool ok = false;
        const int serie = n.texto(col("SERIE")).toInt(&ok);
        if (!ok || serie < 920 || serie > 969)
            recusa(Tipo::Erro,
                   QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                                  "verifique configuração nos Parametros Comerciais, aba Faturamento!"),
                   QStringLiteral("DBEdit5"));
    }
    // A coupon number of 0 is turned into null, so the coupon panel's check further down treats it
    // as not informed.
    if (!n.v(col("NUMERO_CUPOM_FISCAL")).isNull() && n.v(col("NUMERO_CUPOM_FISCAL")).toDouble() == 0)
        n.set(col("NUMERO_CUPOM_FISCAL"), QVariant());

    const QVariant chave = n.v(col("SEQUENCIAL_NOTA_SAIDA"));
    {
        // For a note already stored, the number in the table replaces the one on the screen. An
        // edit therefore keeps its number unless the category change at the end assigns another.
        auto q = s.prepare(QStringLiteral("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S"));
        q->bind(QStringLiteral("S"), chave);
        q->execute();
        if (q->next()) n.set(col("NOTA_SAIDA"), q->value(0));
    }

    const QVariant seqCategoria = n.v(col("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // A new note counts as a changed category. For a stored note the old and new values are
    // compared, so a note whose category was deactivated later can still be saved as long as its
    // category stays the same.
    const bool categoriaMudou =
        n.insercao || diferente(seqCategoria, n.antigo(col("SEQUENCIAL_CATEGORIA_PEDIDO")));
    const Categoria cat = categoria(s, seqCategoria);
    if (categoriaMudou && !seqCategoria.isNull() && seqCategoria.toDouble() != 0) {
        if (!cat.existe)
            throw RecusaNota(Tipo::Aviso, QStringLiteral("Categoria não cadastrada!"), QStringLiteral("DBEdit17"), false,
                             QStringLiteral("Atenção"));
        // The null test comes first because i gives 0 for null: a category with no ATIVA value is
        // accepted, and just an explicit 0 is refused.
        if (!cat.c.value(QStringLiteral("ATIVA")).isNull() && cat.i("ATIVA") == 0)
            throw RecusaNota(Tipo::Erro, QStringLiteral("Atenção! Esta categoria está desativada!"),
                             QStringLiteral("DBEdit17"), false, QStringLiteral("Atenção"));
    }

    if (ctx.painelNotaReferencia && vazio(n.v(col("ID_NOTA_FISCAL_REFERENCIA"))))
        recusa(Tipo::Informacao, QStringLiteral("Nota Referencia deve ser informada."), QStringLiteral("DBEdtNotaRef"),
               true);
    if (ctx.painelCupomFiscal) {
        if (vazio(n.v(col("CODIGO_PDV"))))
            recusa(Tipo::Informacao,
                   QStringLiteral("ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!"),
                   QStringLiteral("DBEdit26"), true);
        if (vazio(n.v(col("NUMERO_CUPOM_FISCAL"))))
            recusa(Tipo::Excecao,
                   QStringLiteral("ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!"),
                   QStringLiteral("DBEdit25"), true);
        // The date arrives as the text of a masked field, and two blanks, two blanks and four
        // blanks between the slashes mean that nothing was typed.
        if (ctx.textoDataCupom == QLatin1String("  /  /    "))
            recusa(Tipo::Informacao,
                   QStringLiteral("ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!"),
                   QStringLiteral("cxDBDateEdit1"), true);
    }
    // The client's most recent history row decides, with the higher ID winning on equal dates, so
    // an old "B" followed by another type does not stop the sale. The inner query is needed
    // because Oracle applies ROWNUM before ORDER BY at the same level.
    if (cat.t("OPERACAO") == u"V") {
        const QString tipo =
            s.scalar(QStringLiteral("SELECT TIPO FROM (SELECT TIPO FROM KARVO_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                                    "WHERE CODIGO_CLIENTE = :C ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC) "
                                    "WHERE ROWNUM = 1"),
                     {{QStringLiteral("C"), n.v(col("CODIGO_CLIENTE"))}})
                .toString();
        if (tipo == u"B")
            throw RecusaNota(Tipo::Erro, QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado."),
                             {}, false, QStringLiteral("Cliente bloqueado"));
    }
    // When the field is on screen the user's choice stands and just a blank becomes 2. When it is
    // hidden, whatever the note carried is overwritten with 3 or 1.
    if (ctx.finalidadeVisivel) {
        if (vazio(n.v(col("FINALIDADE_EMISSAO")))) n.set(col("FINALIDADE_EMISSAO"), QStringLiteral("2"));
    } else {
        n.set(col("FINALIDADE_EMISSAO"), ctx.nfeTransferenciaIcms == 1 ? QStringLiteral("3") : QStringLiteral("1"));
    }
    // The note holds the code the user typed, but the stored column is the key, so it is looked up
    // on each save. A blank code clears the key.
    n.set(col("SEQUENCIAL_CONDICAO_PAGAMENTO"),
          vazio(n.v(col("CODIGO_CONDICAO_PAGAMENTO")))
              ? QVariant()
              : s.scalar(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KARVO_VEN.CONDICAO_PAGAMENTO "
                                        "WHERE CODIGO_CONDICAO_PAGAMENTO = :C"),
                         {{QStringLiteral("C"), n.v(col("CODIGO_CONDICAO_PAGAMENTO"))}}));
    // The order number is unique here together with the company. Clearing it also clears both
    // keys, so that a note does not stay tied to an order the user has removed.
    if (!n.texto(col("NUMERO_PEDIDO")).isEmpty()) {
        auto q = s.prepare(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM KARVO_VEN.PEDIDO "
                                          "WHERE NUMERO_PEDIDO = :P AND CODIGO_EMPRESA = :E"));
        q->bind(QStringLiteral("P"), n.texto(col("NUMERO_PEDIDO")));
        q->bind(QStringLiteral("E"), n.v(col("CODIGO_EMPRESA")));
        q->execute();
        if (!q->next()) recusa(Tipo::Erro, QStringLiteral("Pedido inexistente!"));
        n.set(col("SEQUENCIAL_PEDIDO"), q->value(0));
        n.set(col("SEQUENCIAL_ROMANEIO"), q->value(1));
    } else {
        n.set(col("SEQUENCIAL_PEDIDO"), QVariant());
        n.set(col("SEQUENCIAL_ROMANEIO"), QVariant());
    }
    const QString calculo = cfg(s, QStringLiteral("CALCULO_FATURAMENTO"));
    // The state comes from the city of the rural property's postal code. The joins to CEP and
    // CIDADE are outer joins, so a property without a known postal code stores a null UF.
    if ((calculo == u"METODO_C" || calculo == u"METODO_F") && ctx.propriedadeInformada) {
        n.set(col("UF"), s.scalar(QStringLiteral("SELECT C.UF FROM KARVO_PEC.PROPRIEDADE_RURAL P "
                                                 "JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
                                                 "LEFT JOIN KARVO_FIN.CEP CE ON CE.CEP = P.CEP "
                                                 "LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = CE.CODIGO_CIDADE "
                                                 "WHERE P.ID_PROPRIEDADE_RURAL = :P"),
                                  {{QStringLiteral("P"), n.v(col("ID_PROPRIEDADE_RURAL"))}}));
    } else {
        // The nature checks read the stored UF: it is the recipient's state.
        const QVariant uf = s.scalar(QStringLiteral("SELECT UF FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                     {{QStringLiteral("C"), n.v(col("CODIGO_CLIENTE"))}});
        // A client without a state falls back to the one shown on the note.
        n.set(col("UF"), vazio(uf) ? n.v(col("UF_CLIENTE_FORNECEDOR")) : uf);
    }
    // A changed total makes the existing titles wrong, so they are removed. A new note has none,
    // and the tolerance in diferente keeps a rounding difference from deleting them.
    if (!n.insercao && diferente(n.v(col("VALOR_TOTAL")), n.antigo(col("VALOR_TOTAL")))) removeTitulos(s, chave);
    if (!seqCategoria.isNull() && cat.i("PERMITE_NOTA_AVULSA") != 1)
        recusa(Tipo::Erro, QStringLiteral("Categoria informada não permite fazer nota avulsa."));
    // Oracle holds table locks until the transaction ends, so other writers to both tables wait
    // for this save. Keep the same order of tables wherever both are locked, or two sessions could
    // block each other.
    if (ctx.utilizaNfe == 1 && ctx.tipoAmbiente == 1 && n.insercao) {
        s.execute(QStringLiteral("LOCK TABLE KARVO_MAT.NOTA_SAIDA IN EXCLUSIVE MODE"));
        s.execute(QStringLiteral("LOCK TABLE KARVO_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE"));
    }
    // With PERMISSAO_EMPRESA 0 or null the category is open to all companies; with 1 the note's
    // company needs a row in CATEGORIA_PEDIDO_EMPRESA; other values refuse. A note without a
    // category passes the check above and is refused here, because existe is false.
    const bool permitida =
        cat.existe && cat.i("PERMITE_NOTA_AVULSA") == 1 &&
        (cat.i("PERMISSAO_EMPRESA") == 0 ||
         (cat.i("PERMISSAO_EMPRESA") == 1 &&
          s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.CATEGORIA_PEDIDO_EMPRESA "
                                  "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C AND CODIGO_EMPRESA = :E"),
                   {{QStringLiteral("C"), seqCategoria}, {QStringLiteral("E"), n.v(col("CODIGO_EMPRESA"))}})
                  .toInt() > 0));
    if (!permitida) recusa(Tipo::Erro, QStringLiteral("Categoria não encontrada ou não permitida para a Empresa da Nota!"));
    // A note in situation F may lack the port; for the others the shipping panel makes it
    // mandatory.
    if (ctx.painelEmbarque && n.v(col("SEQUENCIAL_PORTO")).isNull() && n.texto(col("SITUACAO")) != u"F")
        recusa(Tipo::Erro, QStringLiteral("Categoria informada define que se trata de uma nota de Exportação, portanto é "
                                          "obrigatório informar o Porto Embarque da aba transportes! Por favor verifique!"));
    // Null and 0 both mean that no client was chosen and skip the lookup. The carrier below
    // follows the same rule.
    if (!n.v(col("CODIGO_CLIENTE")).isNull() && n.v(col("CODIGO_CLIENTE")).toDouble() != 0 &&
        !entidadeAtiva(s, QStringLiteral("KARVO_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), n.v(col("CODIGO_CLIENTE"))))
        recusa(Tipo::Erro, QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro "
                                          "de Entidades! "));
    if (!n.v(col("SEQUENCIAL_TRANSPORTADORA")).isNull() && n.v(col("SEQUENCIAL_TRANSPORTADORA")).toDouble() != 0 &&
        !entidadeAtiva(s, QStringLiteral("KARVO_VEN.TRANSPORTADORA"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
                       n.v(col("SEQUENCIAL_TRANSPORTADORA"))))
        recusa(Tipo::Erro, QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                          "Cadastro de Entidades! "));

    // The number is taken for real here, inside the save.
    if (categoriaMudou) {
        // The lock comes before the number is read, so two saves cannot settle on the same free
        // number. With a proposal the number is drawn from the counter under the same key that was
        // previewed, and it may differ from the one shown on screen. Without one, the current
        // number is kept unless another note has taken it.
        s.execute(QStringLiteral("LOCK TABLE KARVO_MAT.NOTA_SAIDA IN EXCLUSIVE MODE"));
        if (ctx.propostaNFe)
            n.set(col("NOTA_SAIDA"), geraNumeroNfe(s, *ctx.propostaNFe));
        else
            retomaNumeroLivre(s, n);
    }
}

const QStringList& ColunasNotaSaida() {
    // These names serve both as columns and as bind names in GravaNota. The text is split at
    // single spaces, so each piece but the last must end with one; without it two names would run
    // together. The static list is built on the first call and shared by reference afterwards.
    static const QStringList colunas = QStringLiteral(
        "SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_LANCAMENTO NOTA_SAIDA SEQUENCIAL_PEDIDO CODIGO_FORNECEDOR CODIGO_EMPRESA "
        "ESPECIE SERIE DATA_SAIDA DATA_EMISSAO TOTAL_PRODUTOS VALOR_TOTAL OBSERVACOES DESCONTO FRETE "
        "DESPESAS_ACESSORIAS OBSERVACOES_LIVROS_FISCAIS OBSERVACOES_CORPO OBSERVACOES_ADICIONAIS QUANTIDADE_VOLUMES "
        "ESPECIE_VOLUMES MARCA SITUACAO PRORROGACAO_VENCIMENTO SEQUENCIAL_ROMANEIO TIPO_FRETE "
        "SEQUENCIAL_TIPO_TRANSFERENCIA NUMERO_LIVROS CODIGO_CLIENTE CODIGO_EMPRESA_ORIGEM SEQUENCIAL_DISPLAY "
        "DATA_CANCELAMENTO SEQUENCIAL_TRANSPORTADORA USUARIO_CANCELAMENTO SEQUENCIAL_CATEGORIA_PEDIDO PESO_BRUTO "
        "PESO_LIQUIDO ORIGEM PLACA_VEICULO ID_PROPRIEDADE_RURAL NOTA_MANUAL VALOR_IPI ALIQUOTA_FRETE "
        "ID_ESPECIE_COBRANCA SEQUENCIAL_CONDICAO_PAGAMENTO SELO_FISCAL UF NUMERO_COMPLEMENTO CODIGO_INDICE UF_PLACA "
        "ID_NOTA_FISCAL_REFERENCIA SEQUENCIAL_PDV NUMERO_CUPOM_FISCAL DATA_EMISSAO_CUPOM_FISCAL CHAVE_ACESSO_NFE "
        "CODIGO_ATIVIDADE_SERVICO ID_PESAGEM FINALIDADE_EMISSAO DESCONTO_VALOR SEQUENCIAL_PORTO")
                                          .split(QLatin1Char(' '));
    return colunas;
}

void GravaNota(hostdb::Session& s, NotaLinha& n, const ContextoNota& ctx) {
    // Inside a transaction opened by the caller, neither commit nor rollback happens here; the
    // exception is passed on and the caller decides.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // The rules work on a copy, so a refusal leaves the caller's note as the user typed it,
        // without half of the derived values.
        NotaLinha trabalho = n;
        RegrasGravacao(s, trabalho, ctx);
        Params p;
        QStringList lista, valores, atribuicoes;
        for (const QString& c : ColunasNotaSaida()) {
            QVariant v = trabalho.v(c);
            // These two columns are stored as 0 when they are null; the others keep their null.
            if ((c == u"PRORROGACAO_VENCIMENTO" || c == u"VALOR_IPI") && v.isNull()) v = 0;
            p.push_back({c, v});
            lista << c;
            valores << QLatin1Char(':') + c;
            // The key is left out of the SET list, so an update does not renumber the row. For
            // NOTA_SAIDA the pieces read "NOTA_SAIDA", ":NOTA_SAIDA" and "NOTA_SAIDA =
            // :NOTA_SAIDA".
            if (c != u"SEQUENCIAL_NOTA_SAIDA") atribuicoes << c + QStringLiteral(" = :") + c;
        }
        if (trabalho.insercao) {
            s.execute(QStringLiteral("INSERT INTO KARVO_MAT.NOTA_SAIDA (%1) VALUES (%2)")
                          .arg(lista.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
                      p);
        } else {
            // The row is found by the key it was loaded with; the current key steps in when no old
            // value was recorded.
            p.push_back({QStringLiteral("OLD_SEQUENCIAL_NOTA_SAIDA"),
                         trabalho.antigos.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                                                trabalho.v(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")))});
            s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET %1 WHERE SEQUENCIAL_NOTA_SAIDA = "
                                     ":OLD_SEQUENCIAL_NOTA_SAIDA")
                          .arg(atribuicoes.join(QLatin1Char(','))),
                      p);
        }
        // The first statement stored the situation the note came with, so manual notes get "I" in
        // a second one. The copy is changed too, or the caller would go on with the old value and
        // write it back on the next save.
        if (inteiro(trabalho.v(QStringLiteral("NOTA_MANUAL"))) == 1) {
            s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                      {{QStringLiteral("N"), trabalho.v(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))}});
            trabalho.set(QStringLiteral("SITUACAO"), QStringLiteral("I"));
        }
        if (propria) s.commit();
        // Handed back after the commit, so the caller sees the final number and derived columns
        // just when the row was written.
        n = trabalho;
    } catch (...) {
        if (propria) s.rollback();
        throw;
    }
}

// Fills species, series and number from the category chosen on screen. The branches run from
// specific to general, and the first that yields a number returns: the category's own series,
// electronic notes, the key as number, the company's controlled sequence, and last the highest
// number in use. With reservar false an electronic number is a preview that uses nothing up.
void ValidarCategoria_ComValidacao(hostdb::Session& s, NotaLinha& n, ContextoNota& ctx, bool reservar) {
    const QVariant empresa = ctx.empresaEscolhida;
    const Parametros p = parametros(s, empresa);
    const Categoria cat = categoria(s, n.v(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")));
    // Records the proposal in the context as well as returning a number, so that RegrasGravacao
    // can later draw from the same counter.
    auto numero = [&](PropostaNFe proposta) {
        proposta.empresa = empresa;
        ctx.propostaNFe = proposta;
        return reservar ? geraNumeroNfe(s, proposta) : previstoNfe(s, proposta);
    };
    // A proposal left from the previous category would make the save draw an electronic number for
    // a note that no longer uses one.
    ctx.propostaNFe.reset();
    if (ctx.notaServicoEletronica == 0 && cat.i("UTILIZA_SERIE_ESPECIFICA") == 1) {
        n.set(QStringLiteral("ESPECIE"), cat.c.value(QStringLiteral("ESPECIE_ESPECIFICA")));
        n.set(QStringLiteral("SERIE"), cat.c.value(QStringLiteral("SERIE_ESPECIFICA")));
        n.set(QStringLiteral("NOTA_SAIDA"),
              numero({QStringLiteral("NS"), cat.t("SERIE_ESPECIFICA"), cat.t("ESPECIE_ESPECIFICA"), {}}));
        return;
    }
    n.set(QStringLiteral("ESPECIE"), ctx.notaServicoEletronica == 1 ? p.especieNfse : p.especie);
    const QString calculo = cfg(s, QStringLiteral("CALCULO_FATURAMENTO"));
    if (frigOuSoap(ramoAtividade(s, empresa)) ||
        (calculo.isEmpty() && (ctx.utilizaNfe == 0 || (ctx.utilizaNfe == 1 && ctx.tipoAmbiente == 2)))) {
        // Service notes pass without a series here, because with electronic notes in use the
        // series is replaced by serieNfse further down.
        if (p.serieNula && ctx.notaServicoEletronica == 0)
            recusa(Tipo::Erro, QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                                              "Faturamento, para a empresa ") +
                                   empresa.toString() + QLatin1Char('.'));
        n.set(QStringLiteral("SERIE"), p.serieNula ? QVariant() : QVariant(p.serie));
    }
    if (ctx.utilizaNfe == 1) {
        // Service notes take precedence over rural producer notes when both settings are on.
        // Series and species stay empty in the proposal, so the counter's key is the kind alone.
        const QString tipo = ctx.notaServicoEletronica == 1 ? QStringLiteral("NFS")
                             : ctx.nfeProdutorRural == 1   ? QStringLiteral("NSP")
                                                           : QStringLiteral("NS");
        n.set(QStringLiteral("NOTA_SAIDA"), numero({tipo, {}, {}, {}}));
        n.set(QStringLiteral("SERIE"), ctx.notaServicoEletronica == 1 ? p.serieNfse : p.serie);
        return;
    }
    if (calculo == u"METODO_A" || calculo == u"METODO_I") {
        // Under these two methods the note's own key doubles as its number, so no sequence is
        // consulted.
        n.set(QStringLiteral("NOTA_SAIDA"), n.v(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
        return;
    }
    if (p.controlaNumeracao != 0) {
        // The number is searched with the company's species and series, so the same two are set on
        // the note right after; otherwise it would carry a number counted for another series.
        n.set(QStringLiteral("NOTA_SAIDA"),
              entry_notes::AjustaNumero(livrePorEspecieSerie(s, empresa, p.especie, p.serie, true)));
        n.set(QStringLiteral("ESPECIE"), p.especie);
        n.set(QStringLiteral("SERIE"), p.serie);
        return;
    }
    // The series narrows just the outgoing half; own entry notes count whatever their series. With
    // 120 as the highest outgoing and 135 as the highest entry number, 136 is proposed. The
    // parameter S is bound just when its placeholder is in the text.
    const bool porSerie = frigOuSoap(ramoAtividade(s, n.v(QStringLiteral("CODIGO_EMPRESA")))) || calculo.isEmpty();
    const double livre =
        s.scalar(QStringLiteral("SELECT NVL(MAX(N), 0) + 1 FROM ("
                                "SELECT MAX(NOTA_SAIDA) N FROM KARVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                                "AND ESPECIE = 'NF'%1 "
                                "UNION ALL SELECT MAX(NOTA_ENTRADA) N FROM KARVO_MAT.NOTA_ENTRADA "
                                "WHERE CODIGO_EMPRESA = :E AND ORIGEM IN ('D','F'))")
                     .arg(porSerie ? QStringLiteral(" AND SERIE = :S") : QString()),
                 porSerie ? Params{{QStringLiteral("E"), empresa}, {QStringLiteral("S"), p.serie}}
                          : Params{{QStringLiteral("E"), empresa}})
            .toDouble();
    n.set(QStringLiteral("NOTA_SAIDA"), entry_notes::AjustaNumero(livre));
}

void ValidarCategoria_SemValidacao(hostdb::Session& s, NotaLinha& n, const ContextoNota& ctx) {
    // Species and series come straight from the category, even when they are null, and nothing is
    // refused here. The number is the next free one for that pair in the chosen company, with
    // species compared without regard to case.
    const Categoria cat = categoria(s, n.v(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")));
    n.set(QStringLiteral("ESPECIE"), cat.c.value(QStringLiteral("ESPECIE")));
    n.set(QStringLiteral("SERIE"), cat.c.value(QStringLiteral("SERIE")));
    n.set(QStringLiteral("NOTA_SAIDA"),
          entry_notes::AjustaNumero(livrePorEspecieSerie(s, ctx.empresaEscolhida, cat.t("ESPECIE"), cat.t("SERIE"), true)));
}

double SugereNumeroNota(hostdb::Session& s, const NotaLinha& n, const QString& serieInicial,
                        const QString& especieInicial, double notaInicial) {
    const QString serie = n.v(QStringLiteral("SERIE")).toString();
    const QString especie = n.v(QStringLiteral("ESPECIE")).toString();
    // While species and series are the ones the note started with, its original number is
    // returned, so changing the series and changing it back restores the number. The comparison is
    // exact, and so is the species test in the search below: "nf" and "NF" count as different.
    if (serie == serieInicial && especie == especieInicial) return notaInicial;
    return entry_notes::AjustaNumero(
        livrePorEspecieSerie(s, n.v(QStringLiteral("CODIGO_EMPRESA")), especie, serie, false));
}

void VerificaExclusaoNota(hostdb::Session& s, const QVariant& nota) {
    const Params n{{QStringLiteral("N"), nota}};
    // Items are checked before titles, so a note with both reports its items first.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N"), n)
            .toInt() > 0)
        recusa(Tipo::Informacao, QStringLiteral("Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro "
                                                "e depois excluir a nota."));
    const QString titulos = QStringLiteral(
        "SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
        "WHERE R.SEQUENCIAL_NOTA_SAIDA = :N");
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(titulos), n).toInt() > 0)
        recusa(Tipo::Informacao, QStringLiteral("Atenção. A nota possui Título(s) a Receber, é necessário excluir "
                                                "ele(s) primeiro e depois excluir a nota."));
}

void ExcluiNotaAvulsa(hostdb::Session& s, const QVariant& nota) {
    const Params n{{QStringLiteral("N"), nota}};
    // Refuses before the first delete while the note still has service items or receivable titles.
    VerificaExclusaoNota(s, nota);
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // The note's titles are known by their links, which go first (they
        // hold a foreign key to their title).
        auto q = s.prepare(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER "
                                          "WHERE SEQUENCIAL_NOTA_SAIDA = :N"));
        q->bind(QStringLiteral("N"), nota);
        q->execute();
        QList<QVariant> titulosDaNota;
        while (q->next()) titulosDaNota << q->value(0);
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                  n);
        for (const QVariant& t : titulosDaNota)
            s.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                      {{QStringLiteral("T"), t}});
        // NOTA_SAIDA stands last because the other tables hold rows that refer to the note by its
        // key. A new table with such rows has to be added before it. Table names cannot be bound,
        // so they come from this fixed list.
        for (const char* tabela :
             {"KARVO_FIS.TRIBUTACAO_SAIDA", "KARVO_MAT.NOTA_SAIDA_DIVERGENCIA", "KARVO_MAT.NOTA_SAIDA_DOCUMENTOS",
              "KARVO_MAT.NOTA_SAIDA_ORDEM_SERVICO", "KARVO_MAT.NOTA_SAIDA_DESCONTO", "KARVO_MAT.NOTA_SAIDA"})
            s.execute(QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_NOTA_SAIDA = :N").arg(QLatin1String(tabela)), n);
        if (propria) s.commit();
    } catch (...) {
        if (propria) s.rollback();
        throw;
    }
}

bool MesmoValor(const QVariant& a, const QVariant& b) {
    // Unlike diferente, empty text counts as null here, so a cleared field equals a null column.
    // Blanks are not trimmed: a single space is a value of its own.
    const bool na = a.isNull() || a.toString().isEmpty(), nb = b.isNull() || b.toString().isEmpty();
    if (na || nb) return na == nb;
    bool oa = false, ob = false;
    // Numbers are compared as numbers when both sides convert, so "1.50" equals 1.5; with just one
    // number the texts decide.
    const double da = a.toDouble(&oa), db = b.toDouble(&ob);
    if (oa && ob) return std::abs(da - db) < 1e-9;
    return a.toString() == b.toString();
}

QString SituacaoNota(hostdb::Session& s, const QVariant& nota) {
    // A stored situation wins. A null one is derived from the divergences: "D" when the note has
    // at least one, otherwise "P".
    return s.scalar(QStringLiteral("SELECT NVL(SITUACAO, CASE WHEN EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA_DIVERGENCIA "
                                   "D WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) THEN 'D' ELSE 'P' END) "
                                   "FROM KARVO_MAT.NOTA_SAIDA N WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                    {{QStringLiteral("N"), nota}})
        .toString();
}

// Runs f in the open transaction or, when there is none, in one of its own, so functions built on
// it can be nested and the outermost call decides on the commit. An exception from f, a refusal
// included, is passed on after the rollback.
void NumaTransacao(hostdb::Session& s, const std::function<void()>& f) {
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        f();
        if (propria) s.commit();
    } catch (...) {
        // The transaction may already have ended when the exception arrives, for instance inside
        // f, so its state is tested again before the rollback.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

}  // namespace invoices
