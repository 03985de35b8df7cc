import QtQuick 2.12

// A captioned date and time field "dd.MM.yyyy hh:mm:ss" with a calendar and a
// time picker in its pop-up.
DateEdit {
    __withTime: true
}
