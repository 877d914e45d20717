#include "serial/porta_serial.h"
#include "tests/support/pty_pair.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using karvo_test::Pty;

TEST(PortaSerial, PacketsEndAtCrLfAcrossWrites) {
    Pty pty;
    ASSERT_FALSE(pty.nome().isEmpty());
    serial::Porta porta;
    QStringList pacotes;
    porta.AoReceber = [&](const QString& p) { pacotes << p; };
    serial::Configuracao c;
    c.porta = pty.nome();
    c.fluxo = serial::Fluxo::Nenhum;
    ASSERT_TRUE(porta.Abre(c)) << porta.Erro().toStdString();
    EXPECT_TRUE(porta.Conectada());
    pty.envia("23790000");
    pty.envia("1\r\n8467");
    pty.envia("\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(pacotes.size(), 2, 3000);
    EXPECT_EQ(pacotes, (QStringList{"237900001", "8467"}));
    porta.Fecha();
    EXPECT_FALSE(porta.Conectada());
}

TEST(PortaSerial, SettingsTheSystemLacksAndMissingPortsFail) {
    Pty pty;
    serial::Porta porta;
    serial::Configuracao c;
    c.porta = pty.nome();
    c.bitsParada = 1.5;
    EXPECT_FALSE(porta.Abre(c));
    EXPECT_FALSE(porta.Conectada());
    EXPECT_FALSE(porta.Erro().isEmpty());

    // A pseudo-terminal keeps no parity: the other settings are what it can show.
    c.bitsParada = 2;
    c.velocidade = 19200;
    c.fluxo = serial::Fluxo::Software;
    EXPECT_TRUE(porta.Abre(c)) << porta.Erro().toStdString();

    c.porta = "/dev/karvo-no-such-port";
    EXPECT_FALSE(porta.Abre(c));
    EXPECT_FALSE(porta.Conectada()) << "the port opened before is closed";
}

}  // namespace
