#include "framework/routines/scrambler.h"

#include "framework/routines/utilities.h"

#include <data/messages.h>

#include <QRandomGenerator>

namespace {

// Shipped key; the stored homologation keys were scrambled with it.
constexpr char chavePadrao[] = "Vq7#Lm2!Xr9$Tz4%Kp8&Hs3*Nd6(Bw1)Fj5+Gc0-Ry=Ue?Q";
static_assert(sizeof(chavePadrao) - 1 == 47);

QString hex2(int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')); }

int lerHex(const QString& texto, int posicao) {
    bool ok = false;
    const QString par = texto.mid(posicao, 2);
    const int v = par.toInt(&ok, 16);
    if (!ok || par.startsWith(QLatin1Char('+')) || par.startsWith(QLatin1Char('-')))
        throw EConvertError(data::conversionMessage(data::Conversao::Inteiro, QStringLiteral("$") + par));
    return v;
}

}  // namespace

QString ChaveEmbaralhamento() {
    const QString env = qEnvironmentVariable("KARVO_SCRAMBLER_KEY");
    return env.isEmpty() ? QString::fromLatin1(chavePadrao) : env;
}

QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave) {
    const QString k = chave + ChaveEmbaralhamento();
    int p = 0;
    auto proximaChave = [&]() {
        const int code = k.at(p).unicode();
        p = (p + 1) % k.size();
        return code;
    };

    if (modo == QLatin1String("E")) {
        int s = int(QRandomGenerator::global()->bounded(256));
        QString r = hex2(s);
        for (QChar c : texto) {
            s = ((s + c.unicode()) % 255) ^ proximaChave();
            r += hex2(s);
        }
        return r;
    }
    if (modo == QLatin1String("D")) {
        if (texto.size() < 2) return {};
        int s = lerHex(texto, 0);
        QString r;
        for (int i = 2; i < texto.size(); i += 2) {
            const int v = lerHex(texto, i);
            const int d = v ^ proximaChave();
            r += QChar(s < d ? d - s : d - s + 255);
            s = v;
        }
        return r;
    }
    return {};
}
