#pragma once
// Carcass weighings made up for a lot from a head count, a species and a
// mean weight, without widgets. Each run (a generation with its quality
// spread, or an undo) is one transaction: a failure leaves the lot as it was.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <random>

namespace hostdb {
class Session;
}

namespace purchase {

// The random numbers of the generator: a uniform whole number from 0 to n − 1.
class Aleatorio {
public:
    virtual ~Aleatorio() = default;
    virtual int sorteia(int n) = 0;
};

// A seeded generator; the product seeds it from the clock.
class AleatorioSemente : public Aleatorio {
public:
    explicit AleatorioSemente(std::uint32_t semente) : gen_(semente) {}
    int sorteia(int n) override;

private:
    std::mt19937 gen_;
};
std::unique_ptr<Aleatorio> aleatorioDoRelogio();

// A half weight stored up to the next half kilogram: a whole value stays, a
// fraction above 0.5 goes to the next kilogram, one up to 0.5 to the half.
double meiaCarcaca(double peso);

enum class ModoGeracao {
    Gera,  // new rows after the lot's highest carcass number (0 on an empty lot)
    Substitui,  // overwrite the lot's oldest rows
};

struct ParametrosGeracao {
    QVariant lote, empresa;
    int especie = 0;
    int cabecas = 0;
    double media = 0;
};

// Refuses a head count beyond the lot's expected heads, with the rule of the
// mode: a new lot or an addition counts heads + existing, a replacement
// heads + (heads − existing). The message of the refusal; empty when it fits.
QString excedeQuantidadePrevista(int cabecas, int existentes, double prevista, bool substitui, bool lotesVazio);

// Writes the weighings and spreads the qualities; every weighing's weight
// class is found before anything is written, and a total no active class of
// the species covers raises "Atenção! Classificação Pesagem não localizada!".
// Returns the ids written.
std::vector<double> geraPesagens(hostdb::Session& s, const ParametrosGeracao& p, ModoGeracao modo, Aleatorio& a);

// Deletes the `n` newest generated weighings (ORIGEM 'M') of the species in
// the lot; returns how many went.
int desfazPesagens(hostdb::Session& s, const QVariant& lote, int especie, int n);

// The active weight class of the species and company covering `total`; Null
// when none.
QVariant classificacaoPesagem(hostdb::Session& s, const QVariant& empresa, const QVariant& especie, double total);
QString mensagemClassificacaoNaoLocalizada(const QString& especie, double total, const QVariant& empresa);

}  // namespace purchase
