#pragma once
// The outside programs of the text models: the office suite's headless
// converter (document to ODT, ODT to PDF), the print spooler's lp and
// lpstat. Every program runs without a shell, its arguments as a list, under
// a time-out. Their names and time-outs are settings of the database.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace modelos {

inline constexpr const char* kConversorSetting = "documentos/conversor";  // program; default "soffice"
inline constexpr const char* kConversorTimeoutSetting = "documentos/conversor_timeout_ms";  // default 120000
inline constexpr const char* kVersaoTimeoutSetting = "documentos/conversor_versao_timeout_ms";  // default 15000
inline constexpr const char* kLpSetting = "documentos/lp";  // default "lp"
inline constexpr const char* kLpstatSetting = "documentos/lpstat";  // default "lpstat"
inline constexpr const char* kFilaEsperaSetting = "documentos/fila_espera_s";  // default 60

struct Configuracao {
    QString conversor = QStringLiteral("soffice");
    int conversorTimeoutMs = 120000;
    int versaoTimeoutMs = 15000;
    QString lp = QStringLiteral("lp");
    QString lpstat = QStringLiteral("lpstat");
    int filaEsperaMs = 60000;  // the longest wait for an empty printer queue
    int filaIntervaloMs = 500;
};

// The settings of the database file (defaults where unset or not valid).
Configuracao configuracao(const QString& dbPath);

struct Execucao {
    bool iniciou = false;
    bool terminou = false;  // within the time-out
    int codigo = -1;
    QByteArray saida, erro;
    bool ok() const { return iniciou && terminou && codigo == 0; }
};

// Runs a program with its arguments (no shell), killing it at the time-out.
Execucao executa(const QString& programa, const QStringList& argumentos, int timeoutMs);

class Conversor {
public:
    explicit Conversor(Configuracao c) : c_(std::move(c)) {}
    // Whether the converter answers "--version" within its time-out.
    bool responde() const;
    // Every file converted in one start of the converter into `pasta`; the
    // outputs in the order of the inputs. `formato`: "pdf" or "odt". Throws
    // ErroModelo when the converter refuses, stalls, or leaves an output
    // missing or not of that format.
    QStringList converte(const QStringList& arquivos, const QString& formato, const QString& pasta) const;

private:
    Configuracao c_;
};

// The current printer's queue and the sending of files to it.
class Impressora {
public:
    explicit Impressora(Configuracao c) : c_(std::move(c)) {}
    // The wait between two looks at the queue; tests replace it.
    std::function<void(int ms)> espera;

    // The jobs in the printer's queue (empty name: the default printer's);
    // 0 when lpstat cannot be asked.
    int TrabalhosNaFila(const QString& impressora) const;
    // Sends the files with lp, `copias` (at least 1) of each; throws ErroModelo
    // with lp's own message when it refuses.
    void envia(const QStringList& arquivos, const QString& impressora, int copias, const QString& titulo) const;
    // Waits one interval, then while the queue has jobs, up to the setting's
    // bound; false when the queue still had jobs then.
    bool aguardaFila(const QString& impressora) const;

private:
    Configuracao c_;
};

}  // namespace modelos
