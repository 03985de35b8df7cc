#pragma once
#include <QLoggingCategory>

// The debug lines of the persons, districts and intercom numbering models ("tessarin.persons"):
// off unless QT_LOGGING_RULES turns them on ("tessarin.persons.debug=true"); warnings show.
Q_DECLARE_LOGGING_CATEGORY(lcPersons)
