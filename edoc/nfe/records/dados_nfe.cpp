/*
 * Fetches invoice data by looking up the kind's table of query functions and calling the matching
 * one with the session; instalments come from titulosSaida instead. The constructor rejects an
 * unknown kind, so later lookups use the table pointer without a null test. Nota gathers header,
 * items, references, instalments and extra text into the structure from which RegistrosNotaNFe
 * writes the records.
 */
#include "edoc/nfe/records/dados_nfe.h"

#include "edoc/nfe/records/tipos_nfe.h"

namespace nfe {
namespace {

const ConsultasTipo* consultasDo(const QString& tpnf) {
    if (tpnf == u"FE") return &fe::consultas;
    if (tpnf == u"ES") return &es::consultas;
    if (tpnf == u"EC") return &ec::consultas;
    if (tpnf == u"DS") return &ds::consultas;
    if (tpnf == u"F") return &f::consultas;
    if (tpnf == u"A") return &a::consultas;
    if (tpnf == u"DE") return &de::consultas;
    return nullptr;
}

constexpr int kMaximoExtras = 4344;

}  // namespace

ETipoNFe::ETipoNFe(const QString& tpnf)
    : std::runtime_error(QStringLiteral("Tipo de nota fiscal eletrônica desconhecido: \"%1\".").arg(tpnf).toStdString()) {}

bool TipoNFeValido(const QString& tpnf) { return consultasDo(tpnf) != nullptr; }

DadosNFe::DadosNFe(hostdb::Session& session, const QString& tpnf) : s_(session), tpnf_(tpnf) {
    if (!TipoNFeValido(tpnf)) throw ETipoNFe(tpnf);
}

QList<LinhaNFe> DadosNFe::Cabecalhos() { return consultasDo(tpnf_)->cabecalhos(s_); }

QList<LinhaNFe> DadosNFe::Itens(const LinhaNFe& cabecalho) { return consultasDo(tpnf_)->itens(s_, cabecalho); }

QList<LinhaNFe> DadosNFe::Referenciadas(const LinhaNFe& cabecalho) {
    const ConsultasTipo* c = consultasDo(tpnf_);
    // A kind's table may leave this entry null, meaning the kind has no such query; calling
    // through it untested would crash.
    return c->referenciadas ? c->referenciadas(s_, cabecalho) : QList<LinhaNFe>();
}

QString DadosNFe::InformacoesExtras(const LinhaNFe& cabecalho) {
    const ConsultasTipo* c = consultasDo(tpnf_);
    return c->extras ? c->extras(s_, cabecalho).left(kMaximoExtras) : QString();
}

QList<LinhaNFe> DadosNFe::Titulos(const LinhaNFe& cabecalho, const QString& numero) {
    if (tpnf_ != u"F" && tpnf_ != u"A") return {};
    return titulosSaida(s_, cabecalho, numero);
}

QString DadosNFe::TextoReferencia(const QList<LinhaNFe>& referenciadas) const {
    if (referenciadas.isEmpty()) return {};
    const QString primeiro = referenciadas.first()[QStringLiteral("TIPO")].trimmed();
    QString texto;
    // The first row's TIPO picks the opening for the whole list, though DS ignores it. DE gets
    // text only for "C", and without the observations.
    if (tpnf_ == u"DS")
        texto = QStringLiteral("Entrada devolução referente a:");
    else if (tpnf_ == u"A" && primeiro == u"D")
        texto = QStringLiteral("Saída devolução referente a:");
    else if (primeiro == u"C")
        texto = QStringLiteral("Nota Complementar referente a:");
    if (tpnf_ == u"A" || tpnf_ == u"DS")
        for (const LinhaNFe& r : referenciadas)
            if (r.contem(QStringLiteral("OBSERVACAO"))) texto += r[QStringLiteral("OBSERVACAO")];
    return texto;
}

NotaNFe DadosNFe::Nota(const LinhaNFe& cabecalho, const QString& numero) {
    NotaNFe n;
    n.tpnf = tpnf_;
    n.sequencial = cabecalho[QStringLiteral("SEQUENCIAL")];
    // Settled before Titulos runs, because the instalments are given this number.
    n.numero = numero.isEmpty() ? cabecalho[QStringLiteral("nNF")] : numero;
    n.cabecalho = cabecalho;
    n.itens = Itens(cabecalho);
    n.referenciadas = Referenciadas(cabecalho);
    n.titulos = Titulos(cabecalho, n.numero);
    n.infCplExtra = InformacoesExtras(cabecalho);
    const QString referencia = TextoReferencia(n.referenciadas);
    // The limit applies again to the joined text: extras of 4340 characters leave room for the
    // blank and three characters of the reference.
    if (!referencia.isEmpty())
        n.infCplExtra = (n.infCplExtra.trimmed() + QLatin1Char(' ') + referencia.trimmed()).left(kMaximoExtras);
    return n;
}

}  // namespace nfe
