#include "purchase/orders/weighings/gerador_pesagens.h"

#include <data/format.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <cmath>
#include <stdexcept>

namespace purchase {

int AleatorioSemente::sorteia(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(gen_);
}

std::unique_ptr<Aleatorio> aleatorioDoRelogio() {
    return std::make_unique<AleatorioSemente>(std::uint32_t(hostdb::clock::now().toMSecsSinceEpoch()));
}

double meiaCarcaca(double peso) {
    const double inteiro = std::floor(peso);
    const double fracao = peso - inteiro;
    if (fracao < 1e-9) return inteiro;
    return fracao > 0.5 + 1e-9 ? inteiro + 1 : inteiro + 0.5;
}

QString excedeQuantidadePrevista(int cabecas, int existentes, double prevista, bool substitui, bool loteVazio) {
    const int total = loteVazio ? cabecas : substitui ? cabecas + (cabecas - existentes) : cabecas + existentes;
    return total > prevista ? QString::fromUtf8("Valor ultrapassa a Quantidade de Cabeças existente no Lote!")
                            : QString();
}

QVariant classificacaoPesagem(hostdb::Session& s, const QVariant& empresa, const QVariant& especie, double total) {
    return s.scalar(
        "SELECT MIN(ID_CLASSIFICACAO_PESAGEM) FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE NVL(ATIVO, 1) = 1 "
        "AND ID_ESPECIE_GADO = :E AND NVL(CODIGO_EMPRESA, :EMP) = :EMP AND PESO_INICIAL <= :P AND PESO_FINAL >= :P",
        {{"E", especie}, {"EMP", empresa}, {"P", total}});
}

QString mensagemClassificacaoNaoLocalizada(const QString& especie, double total, const QVariant& empresa) {
    return QString::fromUtf8("Atenção! Classificação Pesagem não localizada! Espécie: ") + especie +
           QString::fromUtf8(" Peso: ") + FormatFloat(QStringLiteral("#,##0.00"), total) + QString::fromUtf8(" Empresa: ") +
           empresa.toString();
}

namespace {

struct Linha {
    double carcaca1, carcaca2, peso1, peso2;
    QVariant classe;
};

// The two half weights of one head.
std::pair<double, double> metades(const ParametrosGeracao& p, Aleatorio& a) {
    const double percentual = p.media * 20 / 100;
    const double minimo = p.media - percentual, maximo = p.media + percentual;
    double v = a.sorteia(int(std::trunc(maximo * 3))) / 10.0 + minimo;
    const double primeira = v;
    v = a.sorteia(int(std::trunc(v))) / 100.0 + v;
    return {meiaCarcaca(primeira), meiaCarcaca(v)};
}

struct Transacao {
    explicit Transacao(hostdb::Session& s) : s_(s), propria_(!s.inTransaction()) { s_.begin(); }
    ~Transacao() {
        if (propria_ && !feita_) s_.rollback();
    }
    void commit() {
        if (propria_) s_.commit();
        feita_ = true;
    }
    hostdb::Session& s_;
    bool propria_, feita_ = false;
};

QString descricaoEspecie(hostdb::Session& s, int especie) {
    return QString::number(especie) + "-" +
           s.scalar("SELECT DESCRICAO FROM KARVO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E", {{"E", especie}})
               .toString();
}

// The lightest second halves get the qualities other than 24, one each,
// the last one repeated once they run out.
void espalhaQualidades(hostdb::Session& s, const QVariant& lote, int cabecas) {
    const int n = int(std::trunc(cabecas * 30.0 / 100.0));
    if (n <= 0) return;
    std::vector<QVariant> qualidades, pesagens;
    {
        auto q = s.prepare("SELECT ID_QUALIDADE_CARCACA FROM KARVO_PEC.QUALIDADE_CARCACA WHERE ID_QUALIDADE_CARCACA <> 24");
        q->execute();
        while (q->next()) qualidades.push_back(q->value(0));
    }
    if (qualidades.empty()) return;
    {
        auto q = s.prepare(
            "SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L "
            "ORDER BY PESO2, ID_CARCACA_PESAGEM");
        q->bind("L", lote);
        q->execute();
        while (q->next() && int(pesagens.size()) < n) pesagens.push_back(q->value(0));
    }
    for (size_t i = 0; i < pesagens.size(); ++i)
        s.execute(
            "UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_QUALIDADE_CARCACA = :Q, ID_TIPIFICACAO_GADO = 54 "
            "WHERE ID_CARCACA_PESAGEM = :ID",
            {{"Q", qualidades[std::min(i, qualidades.size() - 1)]}, {"ID", pesagens[i]}});
}

}  // namespace

std::vector<double> geraPesagens(hostdb::Session& s, const ParametrosGeracao& p, ModoGeracao modo, Aleatorio& a) {
    std::vector<QVariant> existentes;
    double maiorCarcaca = 0;
    {
        auto q = s.prepare(
            "SELECT ID_CARCACA_PESAGEM, NVL(CARCACA1, 0), NVL(CARCACA2, 0) FROM KARVO_PEC.CARCACA_PESAGEM "
            "WHERE ID_LOTE_ABATE = :L ORDER BY ID_CARCACA_PESAGEM");
        q->bind("L", p.lote);
        q->execute();
        while (q->next()) {
            existentes.push_back(q->value(0));
            maiorCarcaca = std::max({maiorCarcaca, q->value(1).toDouble(), q->value(2).toDouble()});
        }
    }
    const bool substitui = modo == ModoGeracao::Substitui && !existentes.empty();
    double numero = 0;
    if (substitui) {
        numero = s.scalar("SELECT CASE WHEN NVL(CARCACA1, 0) > NVL(CARCACA2, 0) THEN NVL(CARCACA1, 0) "
                          "ELSE NVL(CARCACA2, 0) END FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :I",
                          {{"I", existentes.front()}})
                     .toDouble() -
                 2;
    } else if (!existentes.empty()) {
        numero = maiorCarcaca;
    }
    // Every head's weights and class before the first write.
    std::vector<Linha> linhas;
    for (int i = 0; i < p.cabecas; ++i) {
        Linha l;
        l.carcaca1 = numero + 1;
        l.carcaca2 = numero + 2;
        numero = l.carcaca2;
        if (!substitui && p.cabecas == 1) {
            l.peso1 = l.peso2 = p.media;
        } else {
            std::tie(l.peso1, l.peso2) = metades(p, a);
        }
        l.classe = classificacaoPesagem(s, p.empresa, p.especie, l.peso1 + l.peso2);
        if (l.classe.isNull())
            throw std::runtime_error(
                mensagemClassificacaoNaoLocalizada(descricaoEspecie(s, p.especie), l.peso1 + l.peso2, p.empresa)
                    .toStdString());
        linhas.push_back(l);
    }
    Transacao t(s);
    std::vector<double> ids;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        const hostdb::Params valores{{"C", l.classe},   {"C1", l.carcaca1}, {"C2", l.carcaca2}, {"P1", l.peso1},
                                     {"P2", l.peso2},   {"E", p.especie},   {"L", p.lote}};
        if (substitui) {
            const QVariant id = existentes[std::min(i, existentes.size() - 1)];
            hostdb::Params u = valores;
            u.emplace_back("ID", id);
            s.execute(
                "UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_CLASSIFICACAO_PESAGEM = :C, CARCACA1 = :C1, CARCACA2 = :C2, "
                "PESO1 = :P1, PESO2 = :P2, ID_QUALIDADE_CARCACA = 24, ID_TIPIFICACAO_GADO = 54, ID_ESPECIE_GADO = :E, "
                "MODIFICADO = 0 WHERE ID_CARCACA_PESAGEM = :ID AND ID_LOTE_ABATE = :L",
                u);
            ids.push_back(id.toDouble());
        } else {
            const double id = s.scalar("SELECT KARVO_PEC.SQ_CARCACA_PESAGEM.NEXTVAL FROM DUAL").toDouble();
            hostdb::Params n = valores;
            n.emplace_back("ID", id);
            s.execute(
                "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, CARCACA1, CARCACA2, PESO1, PESO2, "
                "ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
                "ORIGEM, MODIFICADO, DATA) VALUES (:ID, :C1, :C2, :P1, :P2, :C, 24, 54, :L, :E, 'M', 0, SYSDATE)",
                n);
            ids.push_back(id);
        }
    }
    espalhaQualidades(s, p.lote, p.cabecas);
    t.commit();
    return ids;
}

int desfazPesagens(hostdb::Session& s, const QVariant& lote, int especie, int n) {
    std::vector<QVariant> ids;
    {
        auto q = s.prepare(
            "SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L "
            "AND ID_ESPECIE_GADO = :E AND ORIGEM = 'M' ORDER BY ID_CARCACA_PESAGEM DESC");
        q->bind("L", lote);
        q->bind("E", especie);
        q->execute();
        while (int(ids.size()) < n && q->next()) ids.push_back(q->value(0));
    }
    Transacao t(s);
    for (const QVariant& id : ids)
        s.execute("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :I", {{"I", id}});
    t.commit();
    return int(ids.size());
}

}  // namespace purchase
