// karvo-fake-manager's command line: its options declared on a parser and
// applied to a DocumentManager, so that tests set a manager up as the
// program does.
#pragma once

#include <QString>

class QCommandLineParser;

namespace fakes {

class DocumentManager;

void declaraOpcoesManager(QCommandLineParser& parser);
// Installs the routes and failures the parsed options name, in the order
// their routes must take; the text of the first value it does not know,
// empty when all were applied.
QString aplicaOpcoesManager(const QCommandLineParser& parser, DocumentManager& manager);

}  // namespace fakes
