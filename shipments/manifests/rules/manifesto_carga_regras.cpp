#include "shipments/manifests/rules/manifesto_carga_regras.h"

#include <data/format.h>
#include <textprint/text_pages.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace shipments {

namespace {

// Runs f in the caller's transaction when one is open, otherwise in one of its own. In the
// caller's transaction it neither commits nor rolls back, so after an exception the caller must
// decide what happens to the work done so far.
template <typename F>
void numaTransacao(hostdb::Session& s, F&& f) {
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        f();
        if (propria) s.commit();
    } catch (...) {
        // The exception may come from commit itself, so the session is asked again whether a
        // transaction is still open before rolling back.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

}  // namespace

// utf8_ reads the member mensagem, because m is empty-handed after the move. This relies on
// mensagem being declared before utf8_ in the class, since members are initialised in declaration
// order.
RecusaManifesto::RecusaManifesto(QString m) : mensagem(std::move(m)), utf8_(mensagem.toUtf8()) {}

// The three status binds work as switches: a status is listed when its letter is bound, and a bind
// left null matches nothing in the IN list. The left joins keep a manifest whose freight or
// parties are absent.
QString SqlManifestos() {
    return QStringLiteral(
        "SELECT /*PRG #14961*/ M.*, F.NUMERO_CTRC, F.VALOR_TOTAL, RE.NOME REMETENTE, DE.NOME DESTINATARIO "
        "FROM KARVO_PEC.MANIFESTO_CARGA M "
        "LEFT JOIN KARVO_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC "
        "LEFT JOIN KARVO_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE "
        "LEFT JOIN KARVO_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO "
        "WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA AND M.SITUACAO IN (:GERADAS, :IMPRESSOS, :CANCELADOS) "
        "ORDER BY M.NUMERO_MANIFESTO");
}

// The customer's RAZAO_SOCIAL is preferred, and the NOME of its entity fills in when that is null.
QString SqlItensManifesto() {
    return QStringLiteral(
        "SELECT I.ID_ITEM_MANIFESTO_CARGA, I.SEQUENCIAL_NOTA_SAIDA, I.VALOR_NOTA, I.ID_MANIFESTO_CARGA, N.NOTA_SAIDA, "
        "NVL(C.RAZAO_SOCIAL, EN.NOME) RAZAO_SOCIAL "
        "FROM KARVO_PEC.ITEM_MANIFESTO_CARGA I "
        "LEFT JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
        "LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
        "LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE "
        "WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA ORDER BY N.NOTA_SAIDA");
}

// The quoted aliases are the result's column names, so code that looks a column up by name must
// match them letter for letter. DECODE gives 'Pago' for QUEMPAGA 0 and 'A Pagar' for anything
// else, null included.
QString SqlPesquisaFretes() {
    return QStringLiteral(
        "SELECT F.ID_FRETE_CTRC \"Chave\", F.NUMERO_CTRC \"Número\", F.DATA_EMISSAO \"Data Emissão\", "
        "RE.NOME \"Remetente\", DE.NOME \"Destinatário\", F.PESO_FRETE \"Peso Frete\", F.VALOR_TOTAL \"Valor Total\", "
        "DECODE(F.QUEMPAGA, 0, 'Pago', 'A Pagar') \"Situção\" "
        "FROM KARVO_PEC.FRETE_CTRC F "
        "LEFT JOIN KARVO_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE "
        "LEFT JOIN KARVO_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO "
        "WHERE F.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "ORDER BY F.DATA_EMISSAO DESC, F.NUMERO_CTRC DESC");
}

// The highest number is taken over the whole table, with no filter by company or status. With 41
// as the highest it returns 42; on an empty table the outer NVL turns the null MAX into 0, giving
// 1.
qlonglong ProximoNumeroManifesto(hostdb::Session& s) {
    return s.scalar(QStringLiteral("SELECT NVL(MAX(NVL(NUMERO_MANIFESTO, 0)), 0) + 1 FROM KARVO_PEC.MANIFESTO_CARGA"))
        .toLongLong();
}

namespace {

// Shared reader of the two lookups below. condicao is pasted into the SQL, so it must be fixed
// text from the code, with the values passed as binds in p. If several freights match, the lowest
// ID_FRETE_CTRC wins; if none does, f goes back as constructed, without existe being set.
FreteManifesto leFrete(hostdb::Session& s, const QString& condicao, const hostdb::Params& p) {
    FreteManifesto f;
    auto q = s.prepare(
        QStringLiteral("SELECT ID_FRETE_CTRC, NUMERO_CTRC, NOTAS_MANIFESTO FROM KARVO_PEC.FRETE_CTRC WHERE ") +
        condicao + QStringLiteral(" ORDER BY ID_FRETE_CTRC"));
    for (const auto& [nome, valor] : p) q->bind(nome, valor);
    q->execute();
    if (q->next()) {
        f.existe = true;
        f.ID_FRETE_CTRC = q->value(0);
        f.NUMERO_CTRC = q->value(1);
        f.NOTAS_MANIFESTO = q->value(2).toString();
    }
    return f;
}

}  // namespace

FreteManifesto LeFreteManifesto(hostdb::Session& s, const QVariant& numero, const QVariant& empresa) {
    return leFrete(s, QStringLiteral("NUMERO_CTRC = :N AND CODIGO_EMPRESA = :E"),
                   {{QStringLiteral("N"), numero}, {QStringLiteral("E"), empresa}});
}

FreteManifesto LeFreteManifestoPorId(hostdb::Session& s, const QVariant& id) {
    return leFrete(s, QStringLiteral("ID_FRETE_CTRC = :ID"), {{QStringLiteral("ID"), id}});
}

// Splits the text at commas and keeps whole numbers in their first-seen order, dropping repeats
// and anything else. For example "12, 7,abc,012" gives 12 and 7, because repeats are compared by
// value and not by spelling.
QList<qlonglong> NumerosNotas(const QString& texto) {
    // Fifteen digits at most always fit a qlonglong, so the conversion below cannot overflow.
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,15}$"));
    QList<qlonglong> r;
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        const QString t = parte.trimmed();
        if (inteiro.match(t).hasMatch() && !r.contains(t.toLongLong())) r << t.toLongLong();
    }
    return r;
}

// Adds the freight's invoices to the manifest and returns how many rows this call inserted. Zero
// can mean an unknown manifest, one not in status G, or no invoice left to add. Invoices already
// on the manifest are skipped, so a repeated call does not duplicate them.
int CarregaNotasManifesto(hostdb::Session& s, const QVariant& idManifesto) {
    auto m = s.prepare(
        QStringLiteral("SELECT M.SITUACAO, M.ID_FRETE_CTRC, F.CODIGO_EMPRESA FROM KARVO_PEC.MANIFESTO_CARGA M "
                       "LEFT JOIN KARVO_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC "
                       "WHERE M.ID_MANIFESTO_CARGA = :ID"));
    m->bind(QStringLiteral("ID"), idManifesto);
    m->execute();
    if (!m->next()) return 0;
    const QString situacao = m->value(0).toString();
    const QVariant idFrete = m->value(1), empresaFrete = m->value(2);
    // A manifest without a freight gets an empty record, which leads to the refusal below.
    const FreteManifesto f = idFrete.isNull() ? FreteManifesto{} : LeFreteManifestoPorId(s, idFrete);
    const QList<qlonglong> numeros = NumerosNotas(f.NOTAS_MANIFESTO);
    // Text that holds no usable number is refused just like blank text. The check comes before the
    // status test, so a printed or cancelled manifest with no notes also throws instead of
    // returning 0.
    if (f.NOTAS_MANIFESTO.trimmed().isEmpty() || numeros.isEmpty())
        throw RecusaManifesto(QStringLiteral("Nenhuma Nota Fiscal Encontrada para o Frete Informado!"));
    if (situacao != QLatin1String("G")) return 0;

    QStringList marcas;
    hostdb::Params p{{QStringLiteral("EMPRESA"), empresaFrete}, {QStringLiteral("ID"), idManifesto}};
    // Builds one placeholder and one bind per number: three numbers give ":N0, :N1, :N2". The
    // marks and the names in p must stay in step.
    for (int i = 0; i < numeros.size(); ++i) {
        marcas << QStringLiteral(":N%1").arg(i);
        p.push_back({QStringLiteral("N%1").arg(i), numeros[i]});
    }
    int inseridos = 0;
    // All items go in together: if one insert fails, a transaction opened here is rolled back
    // whole.
    numaTransacao(s, [&] {
        auto q = s.prepare(
            QStringLiteral(
                "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.VALOR_TOTAL FROM KARVO_MAT.NOTA_SAIDA N "
                "WHERE N.CODIGO_EMPRESA = :EMPRESA AND N.NOTA_SAIDA IN (%1) "
                "AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ITEM_MANIFESTO_CARGA I WHERE I.ID_MANIFESTO_CARGA = :ID "
                "AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
                "ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA")
                .arg(marcas.join(QStringLiteral(", "))));
        for (const auto& [nome, valor] : p) q->bind(nome, valor);
        q->execute();
        // The result is read to its end before the inserts start, so the reading of the query is
        // not mixed with writes to the table it checks. One number can yield several invoices, and
        // each becomes an item.
        QList<QPair<QVariant, QVariant>> notas;
        while (q->next()) notas.append({q->value(0), q->value(1)});
        for (const auto& [seq, valor] : notas) {
            s.execute(
                QStringLiteral(
                    "INSERT INTO KARVO_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, "
                    "VALOR_NOTA, ID_MANIFESTO_CARGA) VALUES (KARVO_PEC.SQ_ITEM_MANIFESTO_CARGA.NEXTVAL, :SEQ, "
                    ":VALOR, :ID)"),
                {{QStringLiteral("SEQ"), seq}, {QStringLiteral("VALOR"), valor}, {QStringLiteral("ID"), idManifesto}});
            ++inseridos;
        }
    });
    return inseridos;
}

// The cancellation date and user come from the database (SYSDATE and USER), not from the
// workstation.
void CancelaManifesto(hostdb::Session& s, const QVariant& id) {
    numaTransacao(s, [&] {
        s.execute(QStringLiteral("UPDATE KARVO_PEC.MANIFESTO_CARGA SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, "
                                 "USUARIO_CANCELAMENTO = USER WHERE ID_MANIFESTO_CARGA = :ID"),
                  {{QStringLiteral("ID"), id}});
    });
}

// Puts the manifest back in G, the status in which CarregaNotasManifesto accepts items again.
void VoltaManifestoGerado(hostdb::Session& s, const QVariant& id) {
    numaTransacao(s, [&] {
        s.execute(QStringLiteral("UPDATE KARVO_PEC.MANIFESTO_CARGA SET SITUACAO = 'G' WHERE ID_MANIFESTO_CARGA = :ID"),
                  {{QStringLiteral("ID"), id}});
    });
}

// Once in I, the manifest takes no more items from CarregaNotasManifesto.
void MarcaManifestoImpresso(hostdb::Session& s, const QVariant& id) {
    numaTransacao(s, [&] {
        s.execute(QStringLiteral("UPDATE KARVO_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_MANIFESTO_CARGA = :ID"),
                  {{QStringLiteral("ID"), id}});
    });
}

// Works by freight instead of by manifest, the same key LinhasImpressaoManifesto prints by.
void MarcaManifestosDoFreteImpressos(hostdb::Session& s, const QVariant& idFrete) {
    numaTransacao(s, [&] {
        s.execute(QStringLiteral("UPDATE KARVO_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_FRETE_CTRC = :F"),
                  {{QStringLiteral("F"), idFrete}});
    });
}

// Returns one row per manifest item. The inner joins leave out manifests without items, and with
// ordenaPorNota false the row order is up to the database.
QList<QVariantMap> LinhasImpressaoManifesto(hostdb::Session& s, const QVariant& idFrete, bool ordenaPorNota) {
    auto q = s.prepare(
        QStringLiteral(
            "SELECT F.NUMERO_CTRC, 'U' SERIE_CONHECIMENTO, N.NOTA_SAIDA, N.SERIE, N.VALOR_TOTAL, F.PLACA, "
            "M.NUMERO_MANIFESTO, M.ID_MANIFESTO_CARGA, NVL(C.RAZAO_SOCIAL, EN.NOME) NOME_CLIENTE, E.RAZAO_SOCIAL NOME_EMPRESA, "
            "M.OBSERVACAO, E.CIDADE CIDADE_EMPRESA "
            "FROM KARVO_PEC.MANIFESTO_CARGA M "
            "JOIN KARVO_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC "
            "JOIN KARVO_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA "
            "JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
            "LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
            "LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE "
            "LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
            "WHERE M.ID_FRETE_CTRC = :F%1")
            .arg(ordenaPorNota ? QStringLiteral(" ORDER BY N.NOTA_SAIDA") : QString()));
    q->bind(QStringLiteral("F"), idFrete);
    q->execute();
    QList<QVariantMap> r;
    while (q->next()) {
        QVariantMap m;
        // The keys are the column names of the SELECT, which ImprimeManifesto looks up by text;
        // renaming an alias there would silently print a blank.
        for (int i = 0; i < q->columnCount(); ++i) m.insert(q->column(i).name, q->value(i));
        r.append(m);
    }
    return r;
}

void ImprimeManifesto(textprint::TextPages& p, const QList<QVariantMap>& linhas, const QString& cidadeTela,
                      const QDate& hoje, const QString& mes) {
    using textprint::Comprimido;
    using textprint::Elite;
    // Empty text is skipped, so a null field or an invalid date leaves its place on the page
    // untouched.
    auto comp17 = [&](int l, int c, const QString& t) {
        if (!t.isEmpty()) p.ImpF(l, c, t, Comprimido);
    };
    const QString dia = hoje.toString(QStringLiteral("dd")), ano = hoje.toString(QStringLiteral("yyyy"));
    auto cabecalho = [&](const QVariantMap& r) {
        // The component's line 0 is a blank that shows nothing; the pages here start at line 1.
        p.ImpF(1, 1, QStringLiteral(" "), Elite);
        comp17(3, 60, QStringLiteral("PLACA:"));
        comp17(3, 68, r.value(QStringLiteral("PLACA")).toString());
        comp17(4, 123, r.value(QStringLiteral("CIDADE_EMPRESA")).toString());
        // The number is padded with zeros to six digits, 42 becoming "000042"; longer numbers keep
        // all their digits.
        p.ImpF(
            4, 151,
            QStringLiteral("%1").arg(r.value(QStringLiteral("NUMERO_MANIFESTO")).toLongLong(), 6, 10, QLatin1Char('0')),
            Elite);
        comp17(5, 122, dia);
        comp17(5, 125, QStringLiteral("DE"));
        comp17(5, 128, mes);
        comp17(5, 141, QStringLiteral("DE"));
        comp17(5, 144, ano);
    };
    auto rodape = [&](const QVariantMap& r) {
        comp17(45, 2, r.value(QStringLiteral("OBSERVACAO")).toString());
        comp17(45, 114, cidadeTela);
        comp17(45, 131, QStringLiteral(" / "));
        comp17(45, 134, dia);
        comp17(45, 137, QStringLiteral("DE"));
        comp17(45, 140, mes);
        comp17(45, 150, QStringLiteral("DE"));
        comp17(45, 153, ano);
    };
    int l = 0;
    for (const QVariantMap& r : linhas) {
        if (l == 0) {
            cabecalho(r);
            l = 9;
        }
        comp17(l, 2, r.value(QStringLiteral("NUMERO_CTRC")).toString());
        comp17(l, 17, r.value(QStringLiteral("SERIE_CONHECIMENTO")).toString());
        comp17(l, 25, r.value(QStringLiteral("NOTA_SAIDA")).toString());
        comp17(l, 39, r.value(QStringLiteral("SERIE")).toString());
        const QString valor = FormatFloat(QStringLiteral("0.00"), r.value(QStringLiteral("VALOR_TOTAL")).toDouble());
        // Right-aligns the value so that its last character falls on column 58: a text of 7
        // characters starts at 52. The max keeps a very long text from starting before column 1.
        comp17(l, std::max(1, 58 - int(valor.size()) + 1), valor);
        comp17(l, 65, r.value(QStringLiteral("NOME_EMPRESA")).toString());
        comp17(l, 115, r.value(QStringLiteral("NOME_CLIENTE")).toString());
        ++l;
        if (l > 41) {
            rodape(r);
            p.Novapagina();
            l = 0;
        }
    }
    // last() needs a non-empty list, so with no rows nothing is printed at all.
    if (!linhas.isEmpty()) rodape(linhas.last());
}

}  // namespace shipments
