/*
 * Draws random numbers from a default generator, or from a replacement function once one is set.
 */
#include "billing/posting/campos_acerto.h"

#include <QRandomGenerator>

namespace billing {

namespace {
std::function<int(int)>& gerador() {
    static std::function<int(int)> g;
    return g;
}
QRandomGenerator& padrao() {
    static QRandomGenerator r;
    return r;
}
}  // namespace

void Randomize() {
    if (!gerador()) padrao().seed(QRandomGenerator::system()->generate());
}

// Zero or a negative range gives 0 without drawing.
int Random(int n) {
    if (n <= 0) return 0;
    if (gerador()) return gerador()(n);
    return int(padrao().bounded(quint32(n)));
}

void setGeradorAleatorio(std::function<int(int)> g) { gerador() = std::move(g); }

}  // namespace billing
