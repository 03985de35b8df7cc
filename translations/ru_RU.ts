<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutDevice</name>
    <message>
        <source>About device</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Firmname</source>
        <translation>Производитель</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Device is online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>No connection to the device</source>
        <translation>Нет связи с устройством</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>CDataProvider</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Уведомление</translation>
    </message>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>Non unique values are specified</source>
        <translation>Указаны неуникальные значения</translation>
    </message>
    <message>
        <source>There are active links to the object being deleted. Operation aborted</source>
        <translation>Существуют активные ссылки на удаляемый объект. Операция прервана</translation>
    </message>
    <message>
        <source>Scan module error</source>
        <translation>Ошибка модуля сканирования</translation>
    </message>
    <message>
        <source>Fingerprint module</source>
        <translation>Модуль отпечатков пальцев</translation>
    </message>
</context>
<context>
    <name>CExecutor</name>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
</context>
<context>
    <name>CImageView</name>
    <message>
        <source>Photo</source>
        <translation>Фотография</translation>
    </message>
    <message>
        <source>The photo&apos;s marker does not fit its segment; the photo is kept as stored</source>
        <translation>Метка фотографии не помещается в свой сегмент; фотография оставлена без изменений</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Открыть изображение</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.jpeg *.bmp);;All Files (*)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.bmp);;Все файлы (*)</translation>
    </message>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
</context>
<context>
    <name>CTwainProvider</name>
    <message>
        <source>Select image</source>
        <translation>Выберите изображение</translation>
    </message>
    <message>
        <source>The scanner program is missing</source>
        <translation>Программа сканера не найдена</translation>
    </message>
    <message>
        <source>JPEG files (*.jpg *.jpeg)</source>
        <translation>Файлы JPEG (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Service not ready</source>
        <translation>Служба не готова</translation>
    </message>
    <message>
        <source>Could not send command</source>
        <translation>Не удалось отправить команду</translation>
    </message>
    <message>
        <source>Command not executed: </source>
        <translation>Команда не выполнена: </translation>
    </message>
    <message>
        <source>Remote host disconneced</source>
        <translation>Удалённый узел отключился</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Недоступно</translation>
    </message>
</context>
<!-- Main window, its menu and tool bar, the login dialog, the menu button and the servers' error texts. -->
<context>
    <name>CMdiButton</name>
    <message>
        <source>Move to screen</source>
        <translation>Переместить на экран</translation>
    </message>
    <message>
        <source>Close all dialogs except the current one</source>
        <translation>Закрыть все окна, кроме текущего</translation>
    </message>
    <message>
        <source>Close all dialogs</source>
        <translation>Закрыть все окна</translation>
    </message>
    <message>
        <source>Close current dialog</source>
        <translation>Закрыть текущее окно</translation>
    </message>
</context>
<context>
    <name>CMenuButton</name>
    <message>
        <source>Open in screen</source>
        <translation>Открыть на экране</translation>
    </message>
</context>
<context>
    <name>FLogin</name>
    <message>
        <source>Tessarin</source>
        <translation>Tessarin</translation>
    </message>
    <message>
        <source>Login:</source>
        <translation>Логин:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>The local database is not available: nobody can log in</source>
        <translation>Локальная база данных недоступна: вход невозможен</translation>
    </message>
    <message>
        <source>Enter the login name</source>
        <translation>Введите имя пользователя</translation>
    </message>
    <message>
        <source>Wrong login or password</source>
        <translation>Неверное имя пользователя или пароль</translation>
    </message>
</context>
<context>
    <name>FMain</name>
    <message>
        <source>Tessarin.Client</source>
        <translation>Tessarin.Client</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Application settings</source>
        <translation>Настройки приложения</translation>
    </message>
    <message>
        <source>Edit users and connection points</source>
        <translation>Пользователи и точки подключения</translation>
    </message>
    <message>
        <source>Servers settings</source>
        <translation>Настройки серверов</translation>
    </message>
    <message>
        <source>Edit data accesses rules</source>
        <translation>Правила доступа к данным</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Модули</translation>
    </message>
    <message>
        <source>Check modules information</source>
        <translation>Сведения о модулях</translation>
    </message>
    <message>
        <source>Client:</source>
        <translation>Клиент:</translation>
    </message>
    <message>
        <source>Define displays</source>
        <translation>Определить экраны</translation>
    </message>
    <message>
        <source>View screens numbers</source>
        <translation>Показать номера экранов</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>Закрыть приложение</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Справочник</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Доступ</translation>
    </message>
    <message>
        <source>Constructors</source>
        <translation>Конструкторы</translation>
    </message>
    <message>
        <source>Contingent</source>
        <translation>Контингент</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Observers</source>
        <translation>Наблюдение</translation>
    </message>
    <message>
        <source>Plans</source>
        <translation>Планы</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>TimeZones</source>
        <translation>Временные зоны</translation>
    </message>
    <message>
        <source>Vizors</source>
        <translation>Визоры</translation>
    </message>
    <message>
        <source>Persons</source>
        <translation>Персоны</translation>
    </message>
    <message>
        <source>Persons and their identifiers</source>
        <translation>Персоны и их идентификаторы</translation>
    </message>
    <message>
        <source>Districts</source>
        <translation>Подразделения</translation>
    </message>
    <message>
        <source>Departments and subdivisions</source>
        <translation>Отделы и подразделения</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Пропуска</translation>
    </message>
    <message>
        <source>Passes of persons</source>
        <translation>Пропуска персон</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Расписания</translation>
    </message>
    <message>
        <source>Access schedules</source>
        <translation>Расписания доступа</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Контроллеры</translation>
    </message>
    <message>
        <source>Access control controllers</source>
        <translation>Контроллеры доступа</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Камеры</translation>
    </message>
    <message>
        <source>Video cameras</source>
        <translation>Видеокамеры</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Парковка</translation>
    </message>
    <message>
        <source>Parking devices and barriers</source>
        <translation>Устройства и шлагбаумы парковки</translation>
    </message>
    <message>
        <source>Alarm panels</source>
        <translation>Охранные панели</translation>
    </message>
    <message>
        <source>Security and fire alarm panels</source>
        <translation>Панели охранно-пожарной сигнализации</translation>
    </message>
    <message>
        <source>Video servers</source>
        <translation>Видеосерверы</translation>
    </message>
    <message>
        <source>Video servers and their cameras</source>
        <translation>Видеосерверы и их камеры</translation>
    </message>
    <message>
        <source>Main entrance</source>
        <translation>Главный вход</translation>
    </message>
    <message>
        <source>Checkpoint screen</source>
        <translation>Экран проходной</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Access events journal</source>
        <translation>Журнал событий доступа</translation>
    </message>
    <message>
        <source>Daily attendance</source>
        <translation>Посещаемость за день</translation>
    </message>
    <message>
        <source>Attendance report for a day</source>
        <translation>Отчёт о посещаемости за день</translation>
    </message>
    <message>
        <source>Agreement</source>
        <translation>Соглашение</translation>
    </message>
    <message>
        <source>Absences</source>
        <translation>Отсутствия</translation>
    </message>
    <message>
        <source>AbsenceReasons</source>
        <translation>Причины отсутствия</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Активность</translation>
    </message>
    <message>
        <source>Advinced</source>
        <translation>Расширенный</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Зоны</translation>
    </message>
    <message>
        <source>Duties</source>
        <translation>Дежурства</translation>
    </message>
    <message>
        <source>EmMarine</source>
        <translation>Карты EM-Marine</translation>
    </message>
    <message>
        <source>ExchangeAgents</source>
        <translation>Агенты обмена</translation>
    </message>
    <message>
        <source>Holydays</source>
        <translation>Праздники</translation>
    </message>
    <message>
        <source>InfoAgents</source>
        <translation>Агенты оповещения</translation>
    </message>
    <message>
        <source>InfoSendingRules</source>
        <translation>Правила оповещения</translation>
    </message>
    <message>
        <source>IntercomAbonents</source>
        <translation>Абоненты домофона</translation>
    </message>
    <message>
        <source>IntercomDevices</source>
        <translation>Устройства домофона</translation>
    </message>
    <message>
        <source>IntercomEvents</source>
        <translation>События домофона</translation>
    </message>
    <message>
        <source>OpsDevices</source>
        <translation>Устройства ОПС</translation>
    </message>
    <message>
        <source>ParkingCars</source>
        <translation>Автомобили</translation>
    </message>
    <message>
        <source>ParkingDevices</source>
        <translation>Устройства парковки</translation>
    </message>
    <message>
        <source>PlanEditor</source>
        <translation>Редактор планов</translation>
    </message>
    <message>
        <source>Posts</source>
        <translation>Должности</translation>
    </message>
    <message>
        <source>ProductionCalendar</source>
        <translation>Производственный календарь</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message>
        <source>RegimViolationRules</source>
        <translation>Правила нарушений режима</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Отчёты</translation>
    </message>
    <message>
        <source>ReportsEditor</source>
        <translation>Редактор отчётов</translation>
    </message>
    <message>
        <source>ScriptEditor</source>
        <translation>Редактор сценариев</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Сценарии</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Простой</translation>
    </message>
    <message>
        <source>SkudChannels</source>
        <translation>Каналы доступа</translation>
    </message>
    <message>
        <source>SkudPasses</source>
        <translation>Пропуска</translation>
    </message>
    <message>
        <source>SkudRouts</source>
        <translation>Маршруты доступа</translation>
    </message>
    <message>
        <source>SkudDevices</source>
        <translation>Контроллеры</translation>
    </message>
    <message>
        <source>SkudRfidSettings</source>
        <translation>Кодирование карт</translation>
    </message>
    <message>
        <source>SkudSamples</source>
        <translation>Образцы карт</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Задачи</translation>
    </message>
    <message>
        <source>VideoChanels</source>
        <translation>Видеоканалы</translation>
    </message>
    <message>
        <source>VideoDevices</source>
        <translation>Камеры</translation>
    </message>
    <message>
        <source>VideoServerDevices</source>
        <translation>Видеосерверы</translation>
    </message>
    <message>
        <source>VideoServerSchedules</source>
        <translation>Расписания видеосерверов</translation>
    </message>
    <message>
        <source>IntercomNumbersPlans</source>
        <translation>Планы нумерации</translation>
    </message>
    <message>
        <source>Visors</source>
        <translation>Визоры</translation>
    </message>
    <message>
        <source>VisorSettings</source>
        <translation>Настройки визоров</translation>
    </message>
    <message>
        <source>WorkAccounting</source>
        <translation>Учёт рабочего времени</translation>
    </message>
    <message>
        <source>WorkAccountingRules</source>
        <translation>Правила учёта рабочего времени</translation>
    </message>
    <message>
        <source>Duty schedules</source>
        <translation>Графики дежурств</translation>
    </message>
    <message>
        <source>Connectors</source>
        <translation>Порты подключения</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>Настройки серверов</translation>
    </message>
</context>
<context>
    <name>FSections</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>OpsDevices</name>
    <message>
        <source>Alarm panel</source>
        <translation>Охранная панель</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Device is online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>No connection to the device</source>
        <translation>Нет связи с устройством</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>inter device name</source>
        <translation>введите название устройства</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Subaddress</source>
        <translation>Подадрес</translation>
    </message>
    <message>
        <source>Timezone</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Настройки подключения</translation>
    </message>
    <message>
        <source>About device</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Firmname</source>
        <translation>Производитель</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
</context>
<context>
    <name>OpsSectionCreator</name>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
    <message>
        <source>Security tire</source>
        <translation>Охранный шлейф</translation>
    </message>
    <message>
        <source>Fire tire</source>
        <translation>Пожарный шлейф</translation>
    </message>
    <message>
        <source>Security-fire tire</source>
        <translation>Охранно-пожарный шлейф</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>Новая группа</translation>
    </message>
    <message>
        <source>New sensor</source>
        <translation>Новый датчик</translation>
    </message>
    <message>
        <source>New section</source>
        <translation>Новый раздел</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Доступно</translation>
    </message>
</context>
<context>
    <name>OpsSections</name>
    <message>
        <source>Alarm section</source>
        <translation>Раздел охраны</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
    <message>
        <source>Security tire</source>
        <translation>Охранный шлейф</translation>
    </message>
    <message>
        <source>Fire tire</source>
        <translation>Пожарный шлейф</translation>
    </message>
    <message>
        <source>Security-fire tire</source>
        <translation>Охранно-пожарный шлейф</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>Unknown type</source>
        <translation>Неизвестный тип</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>inter section name</source>
        <translation>введите название раздела</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Зона</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
</context>
<context>
    <name>ParkingChannels</name>
    <message>
        <source>Parking channel</source>
        <translation>Канал парковки</translation>
    </message>
    <message>
        <source>Device channel`s save error...</source>
        <translation>Ошибка сохранения канала устройства...</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Не все обязательные поля заполнены</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>inter channel name</source>
        <translation>введите название канала</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Video settings</source>
        <translation>Настройки видео</translation>
    </message>
    <message>
        <source>Entry camera</source>
        <translation>Камера на вход</translation>
    </message>
    <message>
        <source>Exit camera</source>
        <translation>Камера на выход</translation>
    </message>
    <message>
        <source>Visit settings</source>
        <translation>Настройки прохода</translation>
    </message>
    <message>
        <source>Entry zone</source>
        <translation>Зона входа</translation>
    </message>
    <message>
        <source>Exit zone</source>
        <translation>Зона выхода</translation>
    </message>
    <message>
        <source>Inversion</source>
        <translation>Инверсия</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Timeouts</source>
        <translation>Тайм-ауты</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыто</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Access mode</source>
        <translation>Режим доступа</translation>
    </message>
</context>
<context>
    <name>ParkingDevices</name>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Parking device</source>
        <translation>Устройство парковки</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Device is online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>No connection to the device</source>
        <translation>Нет связи с устройством</translation>
    </message>
    <message>
        <source>HikIsapi</source>
        <translation>HikIsapi</translation>
    </message>
    <message>
        <source>Dahua</source>
        <translation>Dahua</translation>
    </message>
    <message>
        <source>iFlow</source>
        <translation>iFlow</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>inter device name</source>
        <translation>введите название устройства</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Autosync</source>
        <translation>Автосинхронизация</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Расписания</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>Enter module...</source>
        <translation>Выберите модуль...</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Sync timeout</source>
        <translation>Интервал синхронизации</translation>
    </message>
    <message>
        <source>About device</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Firmname</source>
        <translation>Производитель</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Allowed event types</source>
        <translation>Разрешённые типы событий</translation>
    </message>
    <message>
        <source>Unknown car</source>
        <translation>Неизвестный автомобиль</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>No error</source>
        <translation>Нет ошибки</translation>
    </message>
    <message>
        <source>Inappropriate version</source>
        <translation>Несовместимая версия</translation>
    </message>
    <message>
        <source>Auth error</source>
        <translation>Ошибка авторизации</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Нет доступа</translation>
    </message>
    <message>
        <source>Unknown function</source>
        <translation>Неизвестная функция</translation>
    </message>
    <message>
        <source>Unknown target</source>
        <translation>Неизвестная цель</translation>
    </message>
    <message>
        <source>Unknown query</source>
        <translation>Неизвестный запрос</translation>
    </message>
    <message>
        <source>Empty params</source>
        <translation>Пустые параметры</translation>
    </message>
    <message>
        <source>Bad params</source>
        <translation>Неверные параметры</translation>
    </message>
    <message>
        <source>Bad format</source>
        <translation>Неверный формат</translation>
    </message>
    <message>
        <source>Bad result</source>
        <translation>Неверный результат</translation>
    </message>
    <message>
        <source>The server does not answer</source>
        <translation>Сервер не отвечает</translation>
    </message>
    <message>
        <source>the server&apos;s certificate has expired</source>
        <translation>срок действия сертификата сервера истёк</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not valid yet</source>
        <translation>сертификат сервера ещё не действует</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not made out to this address</source>
        <translation>сертификат сервера выдан не на этот адрес</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>сертификат сервера не является доверенным</translation>
    </message>
    <message>
        <source>the server sent a frame of a length out of range</source>
        <translation>сервер прислал кадр недопустимой длины</translation>
    </message>
    <message>
        <source>the TLS handshake with the server failed</source>
        <translation>не удалось установить TLS-соединение с сервером</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>FClientSettings</name>
    <message>
        <source>Application settings</source>
        <translation>Настройки приложения</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>NEW ITEM</source>
        <translation>НОВЫЙ ЭЛЕМЕНТ</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>User settings:</source>
        <translation>Настройки пользователя:</translation>
    </message>
    <message>
        <source>Login:</source>
        <translation>Логин:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Retry:</source>
        <translation>Повтор:</translation>
    </message>
    <message>
        <source>Empty password</source>
        <translation>Пустой пароль</translation>
    </message>
    <message>
        <source>User is application administrator</source>
        <translation>Пользователь является администратором приложения</translation>
    </message>
    <message>
        <source>User active</source>
        <translation>Пользователь активен</translation>
    </message>
    <message>
        <source>Connection settings:</source>
        <translation>Настройки подключения:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Адрес:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>Connection is active</source>
        <translation>Подключение активно</translation>
    </message>
    <message>
        <source>Password correct</source>
        <translation>Пароль верный</translation>
    </message>
    <message>
        <source>Error password</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <source>Server is connected</source>
        <translation>Сервер подключен</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Connection error: %1</source>
        <translation>Ошибка подключения: %1</translation>
    </message>
    <message>
        <source>None active</source>
        <translation>Не активно</translation>
    </message>
    <message>
        <source>The port must be from 1 to 65535</source>
        <translation>Порт должен быть от 1 до 65535</translation>
    </message>
    <message>
        <source>Port %1 is outside 1 to 65535: the server is not connected to</source>
        <translation>Порт %1 вне диапазона от 1 до 65535: подключение к серверу не выполняется</translation>
    </message>
    <message>
        <source>The connection point was not saved: the local database cannot be written (it may be read-only)</source>
        <translation>Точка подключения не сохранена: запись в локальную базу данных невозможна (возможно, она доступна только для чтения)</translation>
    </message>
    <message>
        <source>The connection point was not deleted: the local database cannot be written (it may be read-only)</source>
        <translation>Точка подключения не удалена: запись в локальную базу данных невозможна (возможно, она доступна только для чтения)</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>The current connection point will be deleted! Continue?</source>
        <translation>Текущая точка подключения будет удалена! Продолжить?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>CTreeView</name>
    <message>
        <source>Server is not connected</source>
        <translation>Сервер не подключен</translation>
    </message>
</context>
<context>
    <name>LocalDatabase</name>
    <message>
        <source>The database directory %1 cannot be created or written, or its key cannot be kept there. Check the access rights; until then nobody can log in.</source>
        <translation>Каталог базы данных %1 не удаётся создать или записать, либо в нём нельзя сохранить ключ базы данных. Проверьте права доступа; до тех пор вход невозможен.</translation>
    </message>
    <message>
        <source>The local database %1 cannot be opened: it was encrypted with another key or is damaged. Check the deployment&apos;s database key. The file is left unchanged; until then nobody can log in.</source>
        <translation>Не удаётся открыть локальную базу данных %1: она зашифрована другим ключом или повреждена. Проверьте ключ базы данных в настройках развёртывания. Файл оставлен без изменений; до тех пор вход невозможен.</translation>
    </message>
</context>
<context>
    <name>FModulesInformation</name>
    <message>
        <source>Modules information</source>
        <translation>Информация о модулях</translation>
    </message>
    <message>
        <source>No data!</source>
        <translation>Нет данных!</translation>
    </message>
    <message>
        <source>Client software</source>
        <translation>Программное обеспечение клиента</translation>
    </message>
    <message>
        <source>Server`s software</source>
        <translation>Программное обеспечение серверов</translation>
    </message>
</context>
<context>
    <name>FWebCamera</name>
    <message>
        <source>Web camera</source>
        <translation>Веб-камера</translation>
    </message>
    <message>
        <source>No camera is available</source>
        <translation>Нет доступной камеры</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ReportLevelSelector</name>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Level </source>
        <translation>Уровень </translation>
    </message>
</context>
<context>
    <name>ReportView</name>
    <message>
        <source>Normal passage</source>
        <translation>Нормальный проход</translation>
    </message>
    <message>
        <source>Regime violation</source>
        <translation>Нарушение режима</translation>
    </message>
    <message>
        <source>Unknown key</source>
        <translation>Неизвестный ключ</translation>
    </message>
    <message>
        <source>Operator opening</source>
        <translation>Открытие оператором</translation>
    </message>
    <message>
        <source>Operator opening refused</source>
        <translation>Отказ в открытии оператором</translation>
    </message>
    <message>
        <source>Exit button opening</source>
        <translation>Открытие кнопкой выхода</translation>
    </message>
    <message>
        <source>Exit button opening refused</source>
        <translation>Отказ в открытии кнопкой выхода</translation>
    </message>
    <message>
        <source>Door is left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Door cracked</source>
        <translation>Взлом двери</translation>
    </message>
    <message>
        <source>Door blocked</source>
        <translation>Дверь заблокирована</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Повторный проход</translation>
    </message>
    <message>
        <source>Script work</source>
        <translation>Работа сценария</translation>
    </message>
    <message>
        <source>Pass in block mode</source>
        <translation>Проход в режиме блокировки</translation>
    </message>
    <message>
        <source>Replacing the device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Opening the device</source>
        <translation>Вскрытие устройства</translation>
    </message>
    <message>
        <source>Pass without confirmation of rights</source>
        <translation>Проход без подтверждения прав</translation>
    </message>
    <message>
        <source>Pass an archive employee</source>
        <translation>Проход архивного сотрудника</translation>
    </message>
    <message>
        <source>The normal mode is set</source>
        <translation>Установлен нормальный режим</translation>
    </message>
    <message>
        <source>The block mode is set</source>
        <translation>Установлен режим блокировки</translation>
    </message>
    <message>
        <source>The open mode is set</source>
        <translation>Установлен режим открытия</translation>
    </message>
    <message>
        <source>Passing an outsider</source>
        <translation>Проход постороннего</translation>
    </message>
    <message>
        <source>Authorization without passage</source>
        <translation>Авторизация без прохода</translation>
    </message>
    <message>
        <source>Deny to enter by area owner</source>
        <translation>Запрет входа владельцем зоны</translation>
    </message>
    <message>
        <source>Attempt to enter a locked door</source>
        <translation>Попытка входа в запертую дверь</translation>
    </message>
    <message>
        <source>Malfunction detected</source>
        <translation>Обнаружена неисправность</translation>
    </message>
    <message>
        <source>Malfunction fixed</source>
        <translation>Неисправность устранена</translation>
    </message>
    <message>
        <source>Fire alarm</source>
        <translation>Пожарная тревога</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>High temperature</source>
        <translation>Повышенная температура</translation>
    </message>
    <message>
        <source>Device online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Device offline</source>
        <translation>Устройство не на связи</translation>
    </message>
    <message>
        <source>Pass in the car</source>
        <translation>Проезд на автомобиле</translation>
    </message>
    <message>
        <source>Citizen</source>
        <translation>Гражданин</translation>
    </message>
    <message>
        <source>Territory</source>
        <translation>Территория</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Момент</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Enter </source>
        <translation>Введите </translation>
    </message>
    <message>
        <source>Owner type</source>
        <translation>Тип владельца</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>CREATE REPORT</source>
        <translation>СФОРМИРОВАТЬ ОТЧЁТ</translation>
    </message>
</context>
<context>
    <name>CReport</name>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Normal passage</source>
        <translation>Нормальный проход</translation>
    </message>
    <message>
        <source>Regime violation</source>
        <translation>Нарушение режима</translation>
    </message>
    <message>
        <source>Unknown key</source>
        <translation>Неизвестный ключ</translation>
    </message>
    <message>
        <source>Operator opening</source>
        <translation>Открытие оператором</translation>
    </message>
    <message>
        <source>Exit button opening</source>
        <translation>Открытие кнопкой выхода</translation>
    </message>
    <message>
        <source>Door is left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Door cracked</source>
        <translation>Взлом двери</translation>
    </message>
    <message>
        <source>Door blocked</source>
        <translation>Дверь заблокирована</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Повторный проход</translation>
    </message>
    <message>
        <source>Script work</source>
        <translation>Работа сценария</translation>
    </message>
    <message>
        <source>Pass in block mode</source>
        <translation>Проход в режиме блокировки</translation>
    </message>
    <message>
        <source>Replacing the device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Opening the device</source>
        <translation>Вскрытие устройства</translation>
    </message>
    <message>
        <source>Pass without confirmation of rights</source>
        <translation>Проход без подтверждения прав</translation>
    </message>
    <message>
        <source>Pass an archive employee</source>
        <translation>Проход архивного сотрудника</translation>
    </message>
    <message>
        <source>The normal mode is set</source>
        <translation>Установлен нормальный режим</translation>
    </message>
    <message>
        <source>The block mode is set</source>
        <translation>Установлен режим блокировки</translation>
    </message>
    <message>
        <source>The open mode is set</source>
        <translation>Установлен режим открытия</translation>
    </message>
    <message>
        <source>Passing an outsider</source>
        <translation>Проход постороннего</translation>
    </message>
    <message>
        <source>Authorization without passage</source>
        <translation>Авторизация без прохода</translation>
    </message>
    <message>
        <source>Deny to enter by area owner</source>
        <translation>Запрет входа владельцем зоны</translation>
    </message>
    <message>
        <source>Attempt to enter a locked door</source>
        <translation>Попытка входа в запертую дверь</translation>
    </message>
    <message>
        <source>Malfunction detected</source>
        <translation>Обнаружена неисправность</translation>
    </message>
    <message>
        <source>Malfunction fixed</source>
        <translation>Неисправность устранена</translation>
    </message>
    <message>
        <source>Fire alarm</source>
        <translation>Пожарная тревога</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Device online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Device offline</source>
        <translation>Устройство не на связи</translation>
    </message>
    <message>
        <source>Late</source>
        <translation>Опоздание</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Приход</translation>
    </message>
    <message>
        <source>Departure</source>
        <translation>Уход</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Выходной</translation>
    </message>
    <message>
        <source>Remote work</source>
        <translation>Удалённая работа</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Работа</translation>
    </message>
    <message>
        <source>Absence</source>
        <translation>Отсутствие</translation>
    </message>
    <message>
        <source>H</source>
        <translation>Н</translation>
    </message>
    <message>
        <source>W</source>
        <translation>В</translation>
    </message>
    <message>
        <source>A</source>
        <translation>О</translation>
    </message>
    <message>
        <source>Return to the previous controlled zone</source>
        <translation>Возврат в предыдущую контролируемую зону</translation>
    </message>
    <message>
        <source>Re-pass</source>
        <translation>Повторный проход</translation>
    </message>
    <message>
        <source>Allowed re-pass</source>
        <translation>Разрешённый повторный проход</translation>
    </message>
    <message>
        <source>Detection in the zone without passage</source>
        <translation>Обнаружение в зоне без прохода</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Pass in the car</source>
        <translation>Проезд на автомобиле</translation>
    </message>
    <message>
        <source>Access permitted</source>
        <translation>Доступ разрешён</translation>
    </message>
    <message>
        <source>Pass not completed</source>
        <translation>Проход не совершён</translation>
    </message>
    <message>
        <source>Lock open</source>
        <translation>Замок открыт</translation>
    </message>
    <message>
        <source>Lock closed</source>
        <translation>Замок закрыт</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Дверь открыта</translation>
    </message>
    <message>
        <source>Door closed</source>
        <translation>Дверь закрыта</translation>
    </message>
    <message>
        <source>Device cracked canceling</source>
        <translation>Отмена взлома устройства</translation>
    </message>
    <message>
        <source>Fire alarm canceling</source>
        <translation>Отмена пожарной тревоги</translation>
    </message>
    <message>
        <source>Sabotage canceling</source>
        <translation>Отмена саботажа</translation>
    </message>
    <message>
        <source>Operator opening refused</source>
        <translation>Отказ в открытии оператором</translation>
    </message>
    <message>
        <source>Exit button opening refused</source>
        <translation>Отказ в открытии кнопкой выхода</translation>
    </message>
    <message>
        <source>Create report error</source>
        <translation>Ошибка создания отчёта</translation>
    </message>
    <message>
        <source>Export report error</source>
        <translation>Ошибка экспорта отчёта</translation>
    </message>
    <message>
        <source>Export xlsx error</source>
        <translation>Ошибка экспорта в xlsx</translation>
    </message>
</context>
<context>
    <name>CReportBackend</name>
    <message>
        <source>Error when generating the report</source>
        <translation>Ошибка при формировании отчёта</translation>
    </message>
    <message>
        <source>The amount of data in the report exceeds the allowed amount. To generate the report correctly, specify the values of the applied filters</source>
        <translation>Объём данных в отчёте превышает допустимый. Для корректного формирования отчёта уточните значения применяемых фильтров</translation>
    </message>
    <message>
        <source>The report document cannot be read.</source>
        <translation>Не удаётся прочитать документ отчёта.</translation>
    </message>
    <message>
        <source>Save report as</source>
        <translation>Сохранить отчёт как</translation>
    </message>
    <message>
        <source>Export to XLSX</source>
        <translation>Экспорт в XLSX</translation>
    </message>
    <message>
        <source>The report has %1 columns, more than the %2 a sheet holds: the sheet was cut at column XFD and the columns after it are not in the workbook.</source>
        <translation>В отчёте %1 столбцов, больше, чем %2 на листе: лист обрезан по столбцу XFD, и следующие за ним столбцы в книгу не вошли.</translation>
    </message>
</context>
<context>
    <name>AgreementView</name>
    <message>
        <source>CREATE REPORT</source>
        <translation>СФОРМИРОВАТЬ ОТЧЁТ</translation>
    </message>
</context>
<context>
    <name>VornReportView</name>
    <message>
        <source>CREATE REPORT</source>
        <translation>СФОРМИРОВАТЬ ОТЧЁТ</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Districts</source>
        <translation>Подразделения</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>T-13</source>
        <translation>Т-13</translation>
    </message>
    <message>
        <source>0504421</source>
        <translation>0504421</translation>
    </message>
</context>
<context>
    <name>CElementsPrintformBrowser</name>
    <message>
        <source>Save report as</source>
        <translation>Сохранить отчёт как</translation>
    </message>
</context>
<context>
    <name>CObjectProvider</name>
    <message>
        <source>Append data</source>
        <translation>Добавление данных</translation>
    </message>
    <message>
        <source>Change data</source>
        <translation>Изменение данных</translation>
    </message>
    <message>
        <source>Remove data</source>
        <translation>Удаление данных</translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation>Восстановление данных</translation>
    </message>
    <message>
        <source>Load data</source>
        <translation>Загрузка данных</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистка</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Открытие двери</translation>
    </message>
    <message>
        <source>Change mode</source>
        <translation>Смена режима</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Постановка на охрану</translation>
    </message>
    <message>
        <source>Unguard</source>
        <translation>Снятие с охраны</translation>
    </message>
    <message>
        <source>Calculate worktime</source>
        <translation>Расчёт рабочего времени</translation>
    </message>
    <message>
        <source>Withdraw access</source>
        <translation>Изъятие доступа</translation>
    </message>
    <message>
        <source>Recognize document</source>
        <translation>Распознавание документа</translation>
    </message>
    <message>
        <source>Face explore</source>
        <translation>Анализ лица</translation>
    </message>
    <message>
        <source>Enter telegram auth code</source>
        <translation>Ввод кода авторизации Telegram</translation>
    </message>
    <message>
        <source>Enter telegram user name</source>
        <translation>Ввод имени пользователя Telegram</translation>
    </message>
    <message>
        <source>Enter telegram user password</source>
        <translation>Ввод пароля пользователя Telegram</translation>
    </message>
    <message>
        <source>Exchange finished</source>
        <translation>Обмен завершён</translation>
    </message>
    <message>
        <source>Unknown operation</source>
        <translation>Неизвестная операция</translation>
    </message>
    <message>
        <source>Select item</source>
        <translation>Выбор элемента</translation>
    </message>
    <message>
        <source>Json data from </source>
        <translation>Данные JSON от </translation>
    </message>
    <message>
        <source>Save JSON to file</source>
        <translation>Сохранить JSON в файл</translation>
    </message>
    <message>
        <source>Import JSON from file</source>
        <translation>Импорт JSON из файла</translation>
    </message>
</context>
<context>
    <name>CheckButton</name>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
</context>
<context>
    <name>CLink</name>
    <message>
        <source>LINK</source>
        <translation>ССЫЛКА</translation>
    </message>
</context>
<context>
    <name>Decorator</name>
    <message>
        <source>Enter value...</source>
        <translation>Введите значение...</translation>
    </message>
</context>
<context>
    <name>DipSwitch</name>
    <message>
        <source>First</source>
        <translation>Первый</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Второй</translation>
    </message>
    <message>
        <source>COM port</source>
        <translation>COM-порт</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Внешний</translation>
    </message>
    <message>
        <source>Own</source>
        <translation>Свой</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Постоянный</translation>
    </message>
    <message>
        <source>Temporary</source>
        <translation>Временный</translation>
    </message>
    <message>
        <source>COM</source>
        <translation>COM</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>Header</name>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Schedule settings</source>
        <translation>Настройки расписания</translation>
    </message>
    <message>
        <source>Line settings</source>
        <translation>Настройки линии</translation>
    </message>
    <message>
        <source>Mesh settings</source>
        <translation>Настройки сетки</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Image settings</source>
        <translation>Настройки изображения</translation>
    </message>
    <message>
        <source>Threads</source>
        <translation>Потоки</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Detectors</source>
        <translation>Детекторы</translation>
    </message>
</context>
<context>
    <name>IndicatorButton</name>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
</context>
<context>
    <name>Label</name>
    <message>
        <source>Label</source>
        <translation>Метка</translation>
    </message>
</context>
<context>
    <name>Link</name>
    <message>
        <source>Link...</source>
        <translation>Ссылка...</translation>
    </message>
</context>
<context>
    <name>MainButton</name>
    <message>
        <source>BUTTON</source>
        <translation>КНОПКА</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>ЭКСПОРТ</translation>
    </message>
</context>
<context>
    <name>MainEdit</name>
    <message>
        <source>Enter text...</source>
        <translation>Введите текст...</translation>
    </message>
</context>
<context>
    <name>Mode</name>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Блокировка</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Свободный проход</translation>
    </message>
</context>
<context>
    <name>NumberEdit</name>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
</context>
<context>
    <name>NumberInput</name>
    <message>
        <source>Caption</source>
        <translation>Заголовок</translation>
    </message>
</context>
<context>
    <name>ScriptEdit</name>
    <message>
        <source>Caption</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
</context>
<context>
    <name>SkudChannels</name>
    <message>
        <source>Access channel</source>
        <translation>Канал доступа</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>Device channel`s save error...</source>
        <translation>Ошибка сохранения канала устройства...</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Не все обязательные поля заполнены</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Video settings</source>
        <translation>Настройки видео</translation>
    </message>
    <message>
        <source>Entry camera</source>
        <translation>Камера на вход</translation>
    </message>
    <message>
        <source>Exit camera</source>
        <translation>Камера на выход</translation>
    </message>
    <message>
        <source>Visit settings</source>
        <translation>Настройки прохода</translation>
    </message>
    <message>
        <source>Entry zone</source>
        <translation>Зона входа</translation>
    </message>
    <message>
        <source>Exit zone</source>
        <translation>Зона выхода</translation>
    </message>
    <message>
        <source>Inversion</source>
        <translation>Инверсия</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation>Посещаемость</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Антипассбэк</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
    <message>
        <source>Normaly open</source>
        <translation>Нормально открытое</translation>
    </message>
    <message>
        <source>Normaly close</source>
        <translation>Нормально закрытое</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Enter lock type...</source>
        <translation>Укажите тип замка...</translation>
    </message>
    <message>
        <source>Timeouts</source>
        <translation>Тайм-ауты</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрытие</translation>
    </message>
    <message>
        <source>On handicap</source>
        <translation>Для маломобильных</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Замок</translation>
    </message>
    <message>
        <source>Controller mode</source>
        <translation>Режим контроллера</translation>
    </message>
    <message>
        <source>Authentificator`s type</source>
        <translation>Типы идентификаторов</translation>
    </message>
    <message>
        <source>States</source>
        <translation>Состояния</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Отпечаток пальца</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Лицо</translation>
    </message>
    <message>
        <source>RFID + fingerprint</source>
        <translation>RFID + отпечаток пальца</translation>
    </message>
    <message>
        <source>RFID + password</source>
        <translation>RFID + пароль</translation>
    </message>
    <message>
        <source>RFID + face</source>
        <translation>RFID + лицо</translation>
    </message>
    <message>
        <source>Fingerprint + face</source>
        <translation>Отпечаток пальца + лицо</translation>
    </message>
    <message>
        <source>RFID + fingerprint + face</source>
        <translation>RFID + отпечаток пальца + лицо</translation>
    </message>
    <message>
        <source>Mechanical</source>
        <translation>Механический</translation>
    </message>
    <message>
        <source>Magnetic</source>
        <translation>Электромагнитный</translation>
    </message>
    <message>
        <source>Turnstile</source>
        <translation>Турникет</translation>
    </message>
    <message>
        <source>Barrier</source>
        <translation>Шлагбаум</translation>
    </message>
</context>
<context>
    <name>SkudDevices</name>
    <message>
        <source> (recomended)</source>
        <translation> (рекомендуется)</translation>
    </message>
    <message>
        <source>: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>About device</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активно</translation>
    </message>
    <message>
        <source>Allowed events</source>
        <translation>Разрешённые события</translation>
    </message>
    <message>
        <source>Autosync</source>
        <translation>Автосинхронизация</translation>
    </message>
    <message>
        <source>By building number - 1, entrance - 2, flat - 3</source>
        <translation>Для дома номер 1, подъезда 2, квартиры 3</translation>
    </message>
    <message>
        <source>Can be used all numbers and symbols B - as building, E - as entrance, and R - as room or flat</source>
        <translation>Можно использовать любые цифры и символы Д - дом, п - подъезд, П - помещение или квартира</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Карты</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Check external changes</source>
        <translation>Проверка внешних изменений</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Concierge number</source>
        <translation>Номер консьержа</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Настройки подключения</translation>
    </message>
    <message>
        <source>Device is online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Device model</source>
        <translation>Модель устройства</translation>
    </message>
    <message>
        <source>Device`s save error...</source>
        <translation>Ошибка сохранения устройства...</translation>
    </message>
    <message>
        <source>Display number</source>
        <translation>Отображаемый номер</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Пример</translation>
    </message>
    <message>
        <source>Extern sip-server settings</source>
        <translation>Настройки внешнего SIP-сервера</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Лица</translation>
    </message>
    <message>
        <source>Fingers</source>
        <translation>Отпечатки</translation>
    </message>
    <message>
        <source>Firmname</source>
        <translation>Производитель</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Intercom settings</source>
        <translation>Настройки домофона</translation>
    </message>
    <message>
        <source>Is empty :-(</source>
        <translation>Пусто :-(</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Memory state</source>
        <translation>Состояние памяти</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>No connection to the device</source>
        <translation>Нет связи с устройством</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Number plan</source>
        <translation>План нумерации</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Persons</source>
        <translation>Сотрудники</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>R</source>
        <translation>П</translation>
    </message>
    <message>
        <source>Readers settings</source>
        <translation>Настройки считывателей</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Secure</source>
        <translation>Защищённый</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Sip host</source>
        <translation>SIP-хост</translation>
    </message>
    <message>
        <source>Sip login</source>
        <translation>SIP-логин</translation>
    </message>
    <message>
        <source>Sip number</source>
        <translation>SIP-номер</translation>
    </message>
    <message>
        <source>Sip password</source>
        <translation>SIP-пароль</translation>
    </message>
    <message>
        <source>Sip port</source>
        <translation>SIP-порт</translation>
    </message>
    <message>
        <source>Sip-server</source>
        <translation>SIP-сервер</translation>
    </message>
    <message>
        <source>Stun host</source>
        <translation>STUN-хост</translation>
    </message>
    <message>
        <source>Stun port</source>
        <translation>STUN-порт</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Timezone</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>need buildings and entrances item only</source>
        <translation>нужны только дома и подъезды</translation>
    </message>
    <message>
        <source>Access permitted</source>
        <translation>Доступ разрешён</translation>
    </message>
    <message>
        <source>Lock open/close</source>
        <translation>Открытие/закрытие замка</translation>
    </message>
    <message>
        <source>Door open/close</source>
        <translation>Открытие/закрытие двери</translation>
    </message>
    <message>
        <source>Door is left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Door cracked</source>
        <translation>Взлом двери</translation>
    </message>
    <message>
        <source>Door blocked</source>
        <translation>Дверь заблокирована</translation>
    </message>
    <message>
        <source>Replacing the device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Opening the device</source>
        <translation>Вскрытие устройства</translation>
    </message>
    <message>
        <source>Pass outsider</source>
        <translation>Проход постороннего</translation>
    </message>
    <message>
        <source>Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London</source>
        <translation>Среднее время по Гринвичу: Дублин, Эдинбург, Лиссабон, Лондон</translation>
    </message>
    <message>
        <source>Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna</source>
        <translation>Амстердам, Берлин, Берн, Рим, Стокгольм, Вена</translation>
    </message>
    <message>
        <source>Helsinki, Kyiv, Riga, Vilnius, Jerusalem, Minsk</source>
        <translation>Хельсинки, Киев, Рига, Вильнюс, Иерусалим, Минск</translation>
    </message>
    <message>
        <source>Moscow, St. Petersburg, Volgograd, Baghdad, Tehran</source>
        <translation>Москва, Санкт-Петербург, Волгоград, Багдад, Тегеран</translation>
    </message>
    <message>
        <source>Baku, Yerevan, Port Louis</source>
        <translation>Баку, Ереван, Порт-Луи</translation>
    </message>
    <message>
        <source>Kabul</source>
        <translation>Кабул</translation>
    </message>
    <message>
        <source>Ekaterinburg, Islamabad, Karachi, Tashkent</source>
        <translation>Екатеринбург, Исламабад, Карачи, Ташкент</translation>
    </message>
    <message>
        <source>Chennai, Kolkata, Mumbai, New Delhi</source>
        <translation>Ченнай, Калькутта, Мумбаи, Нью-Дели</translation>
    </message>
    <message>
        <source>Kathmandu</source>
        <translation>Катманду</translation>
    </message>
    <message>
        <source>Almaty, Novosibirsk, Astana, Dhaka</source>
        <translation>Алматы, Новосибирск, Астана, Дакка</translation>
    </message>
    <message>
        <source>Yangon (Rangoon)</source>
        <translation>Янгон (Рангун)</translation>
    </message>
    <message>
        <source>Krasnoyarsk, Bangkok, Hanoi, Jakarta</source>
        <translation>Красноярск, Бангкок, Ханой, Джакарта</translation>
    </message>
    <message>
        <source>Irkutsk, Ulaan Bataar, Hong Kong, Singapore</source>
        <translation>Иркутск, Улан-Батор, Гонконг, Сингапур</translation>
    </message>
    <message>
        <source>Yakutsk, Seoul, Osaka, Sapporo, Tokyo</source>
        <translation>Якутск, Сеул, Осака, Саппоро, Токио</translation>
    </message>
    <message>
        <source>Adelaide, Darwin</source>
        <translation>Аделаида, Дарвин</translation>
    </message>
    <message>
        <source>Vladivostok, Canberra, Melbourne, Sydney, Guam</source>
        <translation>Владивосток, Канберра, Мельбурн, Сидней, Гуам</translation>
    </message>
    <message>
        <source>Magadan, Solomon Is., New Caledonia</source>
        <translation>Магадан, Соломоновы о-ва, Новая Каледония</translation>
    </message>
    <message>
        <source>Kamchatka, Auckland, Wellington, Fiji, Marshall Is.</source>
        <translation>Камчатка, Окленд, Веллингтон, Фиджи, Маршалловы о-ва</translation>
    </message>
    <message>
        <source>Nuku&apos;alofa</source>
        <translation>Нукуалофа</translation>
    </message>
    <message>
        <source>Azores, Cape Verde Is.</source>
        <translation>Азорские о-ва, о-ва Зелёного Мыса</translation>
    </message>
    <message>
        <source>Mid-Atlantic</source>
        <translation>Среднеатлантическое время</translation>
    </message>
    <message>
        <source>Brasilia, Buenos Aires, Georgetown, Montevideo</source>
        <translation>Бразилиа, Буэнос-Айрес, Джорджтаун, Монтевидео</translation>
    </message>
    <message>
        <source>Newfoundland</source>
        <translation>Ньюфаундленд</translation>
    </message>
    <message>
        <source>Atlantic Time (Canada), La Paz, Manaus, Santiago</source>
        <translation>Атлантическое время (Канада), Ла-Пас, Манаус, Сантьяго</translation>
    </message>
    <message>
        <source>Caracas</source>
        <translation>Каракас</translation>
    </message>
    <message>
        <source>Eastern Time (US &amp; Canada), Bogota, Lima, Quito</source>
        <translation>Восточное время (США и Канада), Богота, Лима, Кито</translation>
    </message>
    <message>
        <source>Central Time (US &amp; Canada), Guadalajara, Mexico City</source>
        <translation>Центральное время (США и Канада), Гвадалахара, Мехико</translation>
    </message>
    <message>
        <source>Mountain Time (US &amp; Canada), Arizona, Chihuahua, Mazatlan</source>
        <translation>Горное время (США и Канада), Аризона, Чиуауа, Масатлан</translation>
    </message>
    <message>
        <source>Pacific Time (US &amp; Canada), Tijuana, Baja California</source>
        <translation>Тихоокеанское время (США и Канада), Тихуана, Нижняя Калифорния</translation>
    </message>
    <message>
        <source>Tijuana, Baja California</source>
        <translation>Тихуана, Нижняя Калифорния</translation>
    </message>
    <message>
        <source>Alaska</source>
        <translation>Аляска</translation>
    </message>
    <message>
        <source>Hawaii</source>
        <translation>Гавайи</translation>
    </message>
    <message>
        <source>Midway Island, Samoa</source>
        <translation>о. Мидуэй, Самоа</translation>
    </message>
    <message>
        <source>International Date Line West</source>
        <translation>Линия перемены дат</translation>
    </message>
    <message>
        <source>Access control device</source>
        <translation>Устройство СКУД</translation>
    </message>
</context>
<context>
    <name>SkudRfidSettings</name>
    <message>
        <source>Card reader settings</source>
        <translation>Настройки считывателей карт</translation>
    </message>
    <message>
        <source>Enable visits deviations</source>
        <translation>Включить отклонения посещений</translation>
    </message>
    <message>
        <source>Enable encription</source>
        <translation>Включить шифрование</translation>
    </message>
    <message>
        <source>All types of Mifare cards</source>
        <translation>Все типы карт Mifare</translation>
    </message>
    <message>
        <source>Mifare Ultralight</source>
        <translation>Mifare Ultralight</translation>
    </message>
    <message>
        <source>Mifare Classic</source>
        <translation>Mifare Classic</translation>
    </message>
    <message>
        <source>Mifare Plus</source>
        <translation>Mifare Plus</translation>
    </message>
    <message>
        <source>Mifare Desfire</source>
        <translation>Mifare Desfire</translation>
    </message>
    <message>
        <source>Mifare Classic cards only</source>
        <translation>Только карты Mifare Classic</translation>
    </message>
    <message>
        <source>Sector</source>
        <translation>Сектор</translation>
    </message>
    <message>
        <source> (1 - 15 </source>
        <translation> (1 - 15 </translation>
    </message>
    <message>
        <source>cell</source>
        <translation>ячейка</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Visits deviations</source>
        <translation>Отклонения посещений</translation>
    </message>
    <message>
        <source>RFID settings</source>
        <translation>Настройки RFID</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Tessarin</source>
        <translation>Tessarin</translation>
    </message>
    <message>
        <source>Hikvision</source>
        <translation>Hikvision</translation>
    </message>
</context>
<context>
    <name>SkudDeviceView</name>
    <message>
        <source>Load devices library</source>
        <translation>Загрузить библиотеку устройств</translation>
    </message>
</context>
<context>
    <name>SkudSamplesLoader</name>
    <message>
        <source>No data expected...</source>
        <translation>Данные не найдены...</translation>
    </message>
    <message>
        <source>Expected device models</source>
        <translation>Найденные модели устройств</translation>
    </message>
    <message>
        <source>Load device models from file *.json</source>
        <translation>Загрузка моделей устройств из файла *.json</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>LOAD ITEMS</source>
        <translation>ЗАГРУЗИТЬ</translation>
    </message>
</context>
<context>
    <name>TabButton</name>
    <message>
        <source>Tab</source>
        <translation>Вкладка</translation>
    </message>
</context>
<context>
    <name>TripleSwitch</name>
    <message>
        <source>Caption</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Первый</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Второй</translation>
    </message>
    <message>
        <source>Third</source>
        <translation>Третий</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Блокировка</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыто</translation>
    </message>
    <message>
        <source>Pass type</source>
        <translation>Тип прохода</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Авторизация</translation>
    </message>
    <message>
        <source>Opening the door</source>
        <translation>Открытие двери</translation>
    </message>
    <message>
        <source>Passage sensor</source>
        <translation>Датчик прохода</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Свободный</translation>
    </message>
    <message>
        <source>Card format</source>
        <translation>Формат карт</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Чётность</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Чёт</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Нечёт</translation>
    </message>
</context>
<!-- QR codes of the pages: the printable pass. -->
<context>
    <name>PageQr</name>
    <message>
        <source>Save Qr to file</source>
        <translation>Сохранить QR-код в файл</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Срок действия</translation>
    </message>
</context>
<context>
    <name>CalendarAdvinced</name>
    <message>
        <source>Jan</source>
        <translation>Янв</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Фев</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>Мар</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Апр</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Июн</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Июл</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Авг</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Сен</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>Окт</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Ноя</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Дек</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wen</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>The</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
</context>
<context>
    <name>CaptionedPicker</name>
    <message>
        <source>nothing</source>
        <translation>не выбрано</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Caption</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Issued date</source>
        <translation>Дата выдачи</translation>
    </message>
    <message>
        <source>Born date</source>
        <translation>Дата рождения</translation>
    </message>
</context>
<context>
    <name>InputTime</name>
    <message>
        <source>Caption</source>
        <translation>Заголовок</translation>
    </message>
</context>
<context>
    <name>PopupPassword</name>
    <message>
        <source>Empty password</source>
        <translation>Пустой пароль</translation>
    </message>
    <message>
        <source>Empty retry password</source>
        <translation>Пустой повтор пароля</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <source>Password correct!</source>
        <translation>Пароль верный!</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Введите пароль</translation>
    </message>
    <message>
        <source>Repit password</source>
        <translation>Повторите пароль</translation>
    </message>
    <message>
        <source>Period limiting</source>
        <translation>Ограничение периода</translation>
    </message>
    <message>
        <source>No limits</source>
        <translation>Без ограничений</translation>
    </message>
</context>
<context>
    <name>SelectDaysMask</name>
    <message>
        <source>Monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Суббота</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Воскресенье</translation>
    </message>
</context>
<context>
    <name>SelectFile</name>
    <message>
        <source>Please choose a file</source>
        <translation>Выберите файл</translation>
    </message>
</context>
<context>
    <name>SelectMonth</name>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
</context>
<context>
    <name>Input</name>
    <message>
        <source>search</source>
        <translation>поиск</translation>
    </message>
    <message>
        <source>inter channel name</source>
        <translation>введите название канала</translation>
    </message>
</context>
<context>
    <name>ArchiveConfirmation</name>
    <message>
        <source>Persons in</source>
        <translation>Персоны в</translation>
    </message>
    <message>
        <source> will be archivate. Continue?</source>
        <translation> будут перемещены в архив. Продолжить?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ModelTreeMenu</name>
    <message>
        <source>Archive all from </source>
        <translation>Архивировать всех из </translation>
    </message>
    <message>
        <source>Collaps all</source>
        <translation>Свернуть все</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Развернуть все</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Load from CSV</source>
        <translation>Загрузить из CSV</translation>
    </message>
    <message>
        <source>Sync production calendar</source>
        <translation>Синхронизировать производственный календарь</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Загрузить из файла</translation>
    </message>
    <message>
        <source>Passing</source>
        <translation>Проход</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активные</translation>
    </message>
    <message>
        <source>Archve</source>
        <translation>Архив</translation>
    </message>
    <message>
        <source>Load devices library</source>
        <translation>Загрузить библиотеку устройств</translation>
    </message>
</context>
<context>
    <name>ModelTreeView</name>
    <message>
        <source>Is empty :-(</source>
        <translation>Пусто :-(</translation>
    </message>
    <message>
        <source>but you can create new item</source>
        <translation>но можно создать новый элемент</translation>
    </message>
    <message>
        <source>View all...</source>
        <translation>Показать все...</translation>
    </message>
    <message>
        <source>SELECT</source>
        <translation>ВЫБРАТЬ</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>search</source>
        <translation>поиск</translation>
    </message>
</context>
<context>
    <name>Posts</name>
    <message>
        <source>Post</source>
        <translation>Должность</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Post`s save error...</source>
        <translation>Ошибка сохранения должности...</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>inter post name</source>
        <translation>введите название должности</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Worktime account settings</source>
        <translation>Настройки учёта рабочего времени</translation>
    </message>
    <message>
        <source>Work areas</source>
        <translation>Рабочие зоны</translation>
    </message>
    <message>
        <source>Own areas</source>
        <translation>Собственные зоны</translation>
    </message>
    <message>
        <source>Accesses</source>
        <translation>Доступы</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>TreeWidget</name>
    <message>
        <source>Search...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>View all...</source>
        <translation>Показать все...</translation>
    </message>
</context>
<context>
    <name>Select</name>
    <message>
        <source>Caption</source>
        <translation>Подпись</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>ничего</translation>
    </message>
</context>
<context>
    <name>CTimeZonesModel</name>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>t1_Start</source>
        <translation>Начало 1</translation>
    </message>
    <message>
        <source>t1_End</source>
        <translation>Окончание 1</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Суббота</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Воскресенье</translation>
    </message>
    <message>
        <source>The schedule settings of the record cannot be read</source>
        <translation>Не удаётся прочитать настройки графика этой записи</translation>
    </message>
</context>
<context>
    <name>CDutyTimeZonesModel</name>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>t1_Continue</source>
        <translation>Продолжение 1</translation>
    </message>
    <message>
        <source>t1_Start</source>
        <translation>Начало 1</translation>
    </message>
    <message>
        <source>t1_End</source>
        <translation>Окончание 1</translation>
    </message>
    <message>
        <source>t2_Continue</source>
        <translation>Продолжение 2</translation>
    </message>
    <message>
        <source>t2_Start</source>
        <translation>Начало 2</translation>
    </message>
    <message>
        <source>t2_End</source>
        <translation>Окончание 2</translation>
    </message>
    <message>
        <source>t3_Continue</source>
        <translation>Продолжение 3</translation>
    </message>
    <message>
        <source>t3_Start</source>
        <translation>Начало 3</translation>
    </message>
    <message>
        <source>t3_End</source>
        <translation>Окончание 3</translation>
    </message>
    <message>
        <source>t4_Continue</source>
        <translation>Продолжение 4</translation>
    </message>
    <message>
        <source>t4_Start</source>
        <translation>Начало 4</translation>
    </message>
    <message>
        <source>t4_End</source>
        <translation>Окончание 4</translation>
    </message>
    <message>
        <source>t5_Continue</source>
        <translation>Продолжение 5</translation>
    </message>
    <message>
        <source>t5_Start</source>
        <translation>Начало 5</translation>
    </message>
    <message>
        <source>t5_End</source>
        <translation>Окончание 5</translation>
    </message>
    <message>
        <source>t6_Continue</source>
        <translation>Продолжение 6</translation>
    </message>
    <message>
        <source>t6_Start</source>
        <translation>Начало 6</translation>
    </message>
    <message>
        <source>t6_End</source>
        <translation>Окончание 6</translation>
    </message>
</context>
<context>
    <name>CEventsQueueModel</name>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
</context>
<context>
    <name>Visors</name>
    <message>
        <source>Normal passage</source>
        <translation>Нормальный проход</translation>
    </message>
    <message>
        <source>Regime violation</source>
        <translation>Нарушение режима</translation>
    </message>
    <message>
        <source>Unknown key</source>
        <translation>Неизвестный ключ</translation>
    </message>
    <message>
        <source>Operator opening</source>
        <translation>Открытие оператором</translation>
    </message>
    <message>
        <source>Exit button opening</source>
        <translation>Открытие кнопкой выхода</translation>
    </message>
    <message>
        <source>Door is left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Door cracked</source>
        <translation>Взлом двери</translation>
    </message>
    <message>
        <source>Door blocked</source>
        <translation>Дверь заблокирована</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Повторный проход</translation>
    </message>
    <message>
        <source>Script work</source>
        <translation>Работа сценария</translation>
    </message>
    <message>
        <source>Pass in block mode</source>
        <translation>Проход в режиме блокировки</translation>
    </message>
    <message>
        <source>Replacing the device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Opening the device</source>
        <translation>Вскрытие устройства</translation>
    </message>
    <message>
        <source>Pass without confirmation of rights</source>
        <translation>Проход без подтверждения прав</translation>
    </message>
    <message>
        <source>Pass an archive employee</source>
        <translation>Проход архивного сотрудника</translation>
    </message>
    <message>
        <source>The normal mode is set</source>
        <translation>Установлен нормальный режим</translation>
    </message>
    <message>
        <source>The block mode is set</source>
        <translation>Установлен режим блокировки</translation>
    </message>
    <message>
        <source>The open mode is set</source>
        <translation>Установлен режим открытия</translation>
    </message>
    <message>
        <source>Passing an outsider</source>
        <translation>Проход постороннего</translation>
    </message>
    <message>
        <source>Authorization without passage</source>
        <translation>Авторизация без прохода</translation>
    </message>
    <message>
        <source>Deny to enter by area owner</source>
        <translation>Запрет входа владельцем зоны</translation>
    </message>
    <message>
        <source>Attempt to enter a locked door</source>
        <translation>Попытка входа в запертую дверь</translation>
    </message>
    <message>
        <source>Malfunction detected</source>
        <translation>Обнаружена неисправность</translation>
    </message>
    <message>
        <source>Malfunction fixed</source>
        <translation>Неисправность устранена</translation>
    </message>
    <message>
        <source>Fire alarm</source>
        <translation>Пожарная тревога</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>High temperature</source>
        <translation>Повышенная температура</translation>
    </message>
    <message>
        <source>Device online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Device offline</source>
        <translation>Устройство не на связи</translation>
    </message>
    <message>
        <source>Pass in the car</source>
        <translation>Проезд на автомобиле</translation>
    </message>
    <message>
        <source>Access permitted</source>
        <translation>Доступ разрешён</translation>
    </message>
    <message>
        <source>Pass not completed</source>
        <translation>Проход не совершён</translation>
    </message>
    <message>
        <source>Lock open</source>
        <translation>Замок открыт</translation>
    </message>
    <message>
        <source>Lock closed</source>
        <translation>Замок закрыт</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Дверь открыта</translation>
    </message>
    <message>
        <source>Door closed</source>
        <translation>Дверь закрыта</translation>
    </message>
    <message>
        <source>Device cracked canceling</source>
        <translation>Отмена взлома устройства</translation>
    </message>
    <message>
        <source>Fire alarm canceling</source>
        <translation>Отмена пожарной тревоги</translation>
    </message>
    <message>
        <source>Sabotage canceling</source>
        <translation>Отмена саботажа</translation>
    </message>
    <message>
        <source>Operator opening refused</source>
        <translation>Отказ в открытии оператором</translation>
    </message>
    <message>
        <source>Exit button opening refused</source>
        <translation>Отказ в открытии кнопкой выхода</translation>
    </message>
    <message>
        <source>Unknow event</source>
        <translation>Неизвестное событие</translation>
    </message>
</context>
<context>
    <name>CEventQueueDelegate</name>
    <message>
        <source>Normal passage</source>
        <translation>Нормальный проход</translation>
    </message>
    <message>
        <source>Regime violation</source>
        <translation>Нарушение режима</translation>
    </message>
    <message>
        <source>Unknown key</source>
        <translation>Неизвестный ключ</translation>
    </message>
    <message>
        <source>Operator opening</source>
        <translation>Открытие оператором</translation>
    </message>
    <message>
        <source>Exit button opening</source>
        <translation>Открытие кнопкой выхода</translation>
    </message>
    <message>
        <source>Door is left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Door cracked</source>
        <translation>Взлом двери</translation>
    </message>
    <message>
        <source>Door blocked</source>
        <translation>Дверь заблокирована</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Повторный проход</translation>
    </message>
    <message>
        <source>Script work</source>
        <translation>Работа сценария</translation>
    </message>
    <message>
        <source>Pass in block mode</source>
        <translation>Проход в режиме блокировки</translation>
    </message>
    <message>
        <source>Replacing the device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Opening the device</source>
        <translation>Вскрытие устройства</translation>
    </message>
    <message>
        <source>Pass without confirmation of rights</source>
        <translation>Проход без подтверждения прав</translation>
    </message>
    <message>
        <source>Pass an archive employee</source>
        <translation>Проход архивного сотрудника</translation>
    </message>
    <message>
        <source>The normal mode is set</source>
        <translation>Установлен нормальный режим</translation>
    </message>
    <message>
        <source>The block mode is set</source>
        <translation>Установлен режим блокировки</translation>
    </message>
    <message>
        <source>The open mode is set</source>
        <translation>Установлен режим открытия</translation>
    </message>
    <message>
        <source>Passing an outsider</source>
        <translation>Проход постороннего</translation>
    </message>
    <message>
        <source>Authorization without passage</source>
        <translation>Авторизация без прохода</translation>
    </message>
    <message>
        <source>Deny to enter by area owner</source>
        <translation>Запрет входа владельцем зоны</translation>
    </message>
    <message>
        <source>Attempt to enter a locked door</source>
        <translation>Попытка входа в запертую дверь</translation>
    </message>
    <message>
        <source>Malfunction detected</source>
        <translation>Обнаружена неисправность</translation>
    </message>
    <message>
        <source>Malfunction fixed</source>
        <translation>Неисправность устранена</translation>
    </message>
    <message>
        <source>Fire alarm</source>
        <translation>Пожарная тревога</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>High temperature</source>
        <translation>Повышенная температура</translation>
    </message>
    <message>
        <source>Device online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Device offline</source>
        <translation>Устройство не на связи</translation>
    </message>
    <message>
        <source>Pass in the car</source>
        <translation>Проезд на автомобиле</translation>
    </message>
    <message>
        <source>Access permitted</source>
        <translation>Доступ разрешён</translation>
    </message>
    <message>
        <source>Pass not completed</source>
        <translation>Проход не совершён</translation>
    </message>
    <message>
        <source>Lock open</source>
        <translation>Замок открыт</translation>
    </message>
    <message>
        <source>Lock closed</source>
        <translation>Замок закрыт</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Дверь открыта</translation>
    </message>
    <message>
        <source>Door closed</source>
        <translation>Дверь закрыта</translation>
    </message>
    <message>
        <source>Device cracked canceling</source>
        <translation>Отмена взлома устройства</translation>
    </message>
    <message>
        <source>Fire alarm canceling</source>
        <translation>Отмена пожарной тревоги</translation>
    </message>
    <message>
        <source>Sabotage canceling</source>
        <translation>Отмена саботажа</translation>
    </message>
    <message>
        <source>Operator opening refused</source>
        <translation>Отказ в открытии оператором</translation>
    </message>
    <message>
        <source>Exit button opening refused</source>
        <translation>Отказ в открытии кнопкой выхода</translation>
    </message>
    <message>
        <source>Unknow event</source>
        <translation>Неизвестное событие</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>CEventsModel</name>
    <message>
        <source>Normal passage</source>
        <translation>Нормальный проход</translation>
    </message>
    <message>
        <source>Regime violation</source>
        <translation>Нарушение режима</translation>
    </message>
    <message>
        <source>Unknown key</source>
        <translation>Неизвестный ключ</translation>
    </message>
    <message>
        <source>Operator opening</source>
        <translation>Открытие оператором</translation>
    </message>
    <message>
        <source>Exit button opening</source>
        <translation>Открытие кнопкой выхода</translation>
    </message>
    <message>
        <source>Door is left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Door cracked</source>
        <translation>Взлом двери</translation>
    </message>
    <message>
        <source>Door blocked</source>
        <translation>Дверь заблокирована</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Повторный проход</translation>
    </message>
    <message>
        <source>Script work</source>
        <translation>Работа сценария</translation>
    </message>
    <message>
        <source>Pass in block mode</source>
        <translation>Проход в режиме блокировки</translation>
    </message>
    <message>
        <source>Replacing the device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Device cracked</source>
        <translation>Взлом устройства</translation>
    </message>
    <message>
        <source>Pass without confirmation of rights</source>
        <translation>Проход без подтверждения прав</translation>
    </message>
    <message>
        <source>Pass an archive employee</source>
        <translation>Проход архивного сотрудника</translation>
    </message>
    <message>
        <source>The normal mode is set</source>
        <translation>Установлен нормальный режим</translation>
    </message>
    <message>
        <source>The block mode is set</source>
        <translation>Установлен режим блокировки</translation>
    </message>
    <message>
        <source>The open mode is set</source>
        <translation>Установлен режим открытия</translation>
    </message>
    <message>
        <source>Passing an outsider</source>
        <translation>Проход постороннего</translation>
    </message>
    <message>
        <source>Authorization without passage</source>
        <translation>Авторизация без прохода</translation>
    </message>
    <message>
        <source>Deny to enter by area owner</source>
        <translation>Запрет входа владельцем зоны</translation>
    </message>
    <message>
        <source>Attempt to enter a locked door</source>
        <translation>Попытка входа в запертую дверь</translation>
    </message>
    <message>
        <source>Malfunction detected</source>
        <translation>Обнаружена неисправность</translation>
    </message>
    <message>
        <source>Malfunction fixed</source>
        <translation>Неисправность устранена</translation>
    </message>
    <message>
        <source>Fire alarm</source>
        <translation>Пожарная тревога</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>High temperature</source>
        <translation>Повышенная температура</translation>
    </message>
    <message>
        <source>Device online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Device offline</source>
        <translation>Устройство не на связи</translation>
    </message>
    <message>
        <source>Pass in the car</source>
        <translation>Проезд на автомобиле</translation>
    </message>
    <message>
        <source>Access permitted</source>
        <translation>Доступ разрешён</translation>
    </message>
    <message>
        <source>Pass not completed</source>
        <translation>Проход не совершён</translation>
    </message>
    <message>
        <source>Lock open</source>
        <translation>Замок открыт</translation>
    </message>
    <message>
        <source>Lock closed</source>
        <translation>Замок закрыт</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Дверь открыта</translation>
    </message>
    <message>
        <source>Door closed</source>
        <translation>Дверь закрыта</translation>
    </message>
    <message>
        <source>Device cracked canceling</source>
        <translation>Отмена взлома устройства</translation>
    </message>
    <message>
        <source>Fire alarm canceling</source>
        <translation>Отмена пожарной тревоги</translation>
    </message>
    <message>
        <source>Sabotage canceling</source>
        <translation>Отмена саботажа</translation>
    </message>
    <message>
        <source>Operator opening refused</source>
        <translation>Отказ в открытии оператором</translation>
    </message>
    <message>
        <source>Exit button opening refused</source>
        <translation>Отказ в открытии кнопкой выхода</translation>
    </message>
    <message>
        <source>Unknown type</source>
        <translation>Неизвестный тип</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>CJournalModel</name>
    <message>
        <source>The end of the journal period is before its start.</source>
        <translation>Конец периода журнала раньше его начала.</translation>
    </message>
</context>
<context>
    <name>CIntercomEventsModel</name>
    <message>
        <source>Registration</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <source>Registration lost</source>
        <translation>Потеря регистрации</translation>
    </message>
    <message>
        <source>Calling</source>
        <translation>Вызов</translation>
    </message>
    <message>
        <source>Call failure</source>
        <translation>Сбой вызова</translation>
    </message>
    <message>
        <source>Abonent dropped call</source>
        <translation>Абонент сбросил вызов</translation>
    </message>
    <message>
        <source>Abonent begin talk</source>
        <translation>Абонент начал разговор</translation>
    </message>
    <message>
        <source>Abonent break talk</source>
        <translation>Абонент прервал разговор</translation>
    </message>
    <message>
        <source>Intercom dropped call</source>
        <translation>Домофон сбросил вызов</translation>
    </message>
    <message>
        <source>Intercom break talk</source>
        <translation>Домофон прервал разговор</translation>
    </message>
    <message>
        <source>Abonent open door</source>
        <translation>Абонент открыл дверь</translation>
    </message>
    <message>
        <source>Unknown type</source>
        <translation>Неизвестный тип</translation>
    </message>
</context>
<context>
    <name>CActivityModel</name>
    <message>
        <source>Append data</source>
        <translation>Добавление данных</translation>
    </message>
    <message>
        <source>Change data</source>
        <translation>Изменение данных</translation>
    </message>
    <message>
        <source>Remove data</source>
        <translation>Удаление данных</translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation>Восстановление данных</translation>
    </message>
    <message>
        <source>Load data</source>
        <translation>Загрузка данных</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистка</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Открытие двери</translation>
    </message>
    <message>
        <source>Change mode</source>
        <translation>Смена режима</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Постановка на охрану</translation>
    </message>
    <message>
        <source>Unguard</source>
        <translation>Снятие с охраны</translation>
    </message>
    <message>
        <source>Calculate worktime</source>
        <translation>Расчёт рабочего времени</translation>
    </message>
    <message>
        <source>Withdraw access</source>
        <translation>Изъятие доступа</translation>
    </message>
    <message>
        <source>Recognize document</source>
        <translation>Распознавание документа</translation>
    </message>
    <message>
        <source>Face explore</source>
        <translation>Анализ лица</translation>
    </message>
    <message>
        <source>Enter telegram auth code</source>
        <translation>Ввод кода авторизации Telegram</translation>
    </message>
    <message>
        <source>Enter telegram user name</source>
        <translation>Ввод имени пользователя Telegram</translation>
    </message>
    <message>
        <source>Enter telegram user password</source>
        <translation>Ввод пароля пользователя Telegram</translation>
    </message>
    <message>
        <source>Exchange finished</source>
        <translation>Обмен завершён</translation>
    </message>
</context>
<context>
    <name>IntercomAbonentsMaster</name>
    <message>
        <source>Operation</source>
        <translation>Операция</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Заполнить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>Buildings</source>
        <translation>Здания</translation>
    </message>
    <message>
        <source>Entrances</source>
        <translation>Подъезды</translation>
    </message>
    <message>
        <source>Flats</source>
        <translation>Квартиры</translation>
    </message>
    <message>
        <source>Persons</source>
        <translation>Персоны</translation>
    </message>
    <message>
        <source>EXECUTE</source>
        <translation>ВЫПОЛНИТЬ</translation>
    </message>
</context>
<context>
    <name>IntercomDevicesAffiliation</name>
    <message>
        <source>Remove restriction</source>
        <translation>Снять ограничение</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Sip number</source>
        <translation>SIP-номер</translation>
    </message>
    <message>
        <source>CONTINUE</source>
        <translation>ПРОДОЛЖИТЬ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>IntercomAffiliation</name>
    <message>
        <source>Create abonent`s account</source>
        <translation>Создать учётную запись абонента</translation>
    </message>
    <message>
        <source>Intercom enable</source>
        <translation>Домофония включена</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Remove account</source>
        <translation>Удалить учётную запись</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>IntercomAbonent</name>
    <message>
        <source>Not registred</source>
        <translation>Не зарегистрирован</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Выше</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ниже</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>IntercomNumber</name>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>IntercomNumbersPlanView</name>
    <message>
        <source>No intercoms found</source>
        <translation>Домофоны не найдены</translation>
    </message>
    <message>
        <source>To continue, add the intercom in the access control devices</source>
        <translation>Чтобы продолжить, добавьте домофон в устройства контроля доступа</translation>
    </message>
</context>
<context>
    <name>IntercomNumbersPlans</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>inter device name</source>
        <translation>название домофона</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Create plans numbers</source>
        <translation>Создать номера плана</translation>
    </message>
    <message>
        <source>Add number</source>
        <translation>Добавить номер</translation>
    </message>
    <message>
        <source>Copy from...</source>
        <translation>Копировать из...</translation>
    </message>
    <message>
        <source>Accounts managment master</source>
        <translation>Мастер учётных записей</translation>
    </message>
    <message>
        <source>Is empty :-(</source>
        <translation>Пусто :-(</translation>
    </message>
    <message>
        <source>Numbers plans master</source>
        <translation>Мастер плана нумерации</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Заполнить</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>С номера</translation>
    </message>
    <message>
        <source>Execute report</source>
        <translation>Отчёт о выполнении</translation>
    </message>
    <message>
        <source>No execution...</source>
        <translation>Не выполнялось...</translation>
    </message>
    <message>
        <source>EXECUTE</source>
        <translation>ВЫПОЛНИТЬ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Abonents managment master</source>
        <translation>Мастер учётных записей абонентов</translation>
    </message>
</context>
<context>
    <name>IntercomSettings</name>
    <message>
        <source>Intercom settings</source>
        <translation>Настройки домофонии</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>STUN settings</source>
        <translation>Настройки STUN</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Intercom number plan</source>
        <translation>План нумерации домофона</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>R</source>
        <translation>П</translation>
    </message>
    <message>
        <source>Can be used all numbers and symbols B - as building, E - as entrance, and R - as room or flat</source>
        <translation>Можно использовать цифры и символы Д - дом, п - подъезд, П - квартира или помещение</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Пример</translation>
    </message>
    <message>
        <source>By building number - 1, entrance - 2, flat - 3</source>
        <translation>Для дома 1, подъезда 2, квартиры 3</translation>
    </message>
</context>
<context>
    <name>CIntercomNumbersPlansModel</name>
    <message>
        <source>Remove numbers</source>
        <translation>Удалено номеров</translation>
    </message>
    <message>
        <source>Append numbers</source>
        <translation>Добавлено номеров</translation>
    </message>
    <message>
        <source>First number</source>
        <translation>Первый номер</translation>
    </message>
    <message>
        <source>Last number</source>
        <translation>Последний номер</translation>
    </message>
    <message>
        <source>The numbers of a plan are %1 to %2</source>
        <translation>Номера плана: от %1 до %2</translation>
    </message>
</context>
<context>
    <name>CIntercomDistrictsModel</name>
    <message>
        <source>entrance</source>
        <translation>подъезд</translation>
    </message>
</context>
<context>
    <name>FIOEdit</name>
    <message>
        <source>Enter text...</source>
        <translation>Введите текст...</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Фамилия</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Patronymic</source>
        <translation>Отчество</translation>
    </message>
    <message>
        <source>inter pass name</source>
        <translation>введите имя владельца пропуска</translation>
    </message>
</context>
<context>
    <name>Persons</name>
    <message>
        <source>Intercom settings</source>
        <translation>Настройки домофонии</translation>
    </message>
    <message>
        <source>Person`s save error...</source>
        <translation>Ошибка сохранения персоны...</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Received via exchange agent</source>
        <translation>Получено через агента обмена</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Последнее обновление</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>District</source>
        <translation>Подразделение</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Должность</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Пол</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Мужской</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Женский</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>Devices superuser</source>
        <translation>Суперпользователь устройств</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>RETURN</source>
        <translation>ВЕРНУТЬ</translation>
    </message>
    <message>
        <source>Authenticators</source>
        <translation>Идентификаторы</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Пропуска</translation>
    </message>
    <message>
        <source>Accesses</source>
        <translation>Доступы</translation>
    </message>
</context>
<context>
    <name>PersonsTreeWidget</name>
    <message>
        <source>Select person</source>
        <translation>Выбор персоны</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>View all...</source>
        <translation>Показать все...</translation>
    </message>
</context>
<context>
    <name>PersonsView</name>
    <message>
        <source>Persons in</source>
        <translation>Персоны в</translation>
    </message>
    <message>
        <source> will be archivate. Continue?</source>
        <translation> будут перемещены в архив. Продолжить?</translation>
    </message>
    <message>
        <source>All cccesses for children in</source>
        <translation>Все доступы для персон в</translation>
    </message>
    <message>
        <source> will be reset. Continue?</source>
        <translation> будут сброшены. Продолжить?</translation>
    </message>
    <message>
        <source>Information about departments, positions, and employees will be loaded from the .JSON file. Continue?</source>
        <translation>Сведения о подразделениях, должностях и сотрудниках будут загружены из файла .JSON. Продолжить?</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>Is empty :-(</source>
        <translation>Пусто :-(</translation>
    </message>
    <message>
        <source>but you can create new item</source>
        <translation>но можно создать новый элемент</translation>
    </message>
    <message>
        <source>View archive persons</source>
        <translation>Показывать архивных персон</translation>
    </message>
    <message>
        <source>Load from CSV</source>
        <translation>Загрузить из CSV</translation>
    </message>
    <message>
        <source>Loader from CSV</source>
        <translation>Загрузка из CSV</translation>
    </message>
    <message>
        <source>Archive all from </source>
        <translation>Архивировать всех из </translation>
    </message>
    <message>
        <source>Reset accesses from </source>
        <translation>Сбросить доступы у </translation>
    </message>
    <message>
        <source>Collaps all</source>
        <translation>Свернуть все</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Развернуть все</translation>
    </message>
    <message>
        <source>Building create master</source>
        <translation>Мастер создания здания</translation>
    </message>
    <message>
        <source>Intercom abonents master</source>
        <translation>Мастер абонентов домофонии</translation>
    </message>
    <message>
        <source>Export to JSON</source>
        <translation>Выгрузить в JSON</translation>
    </message>
    <message>
        <source>Import from JSON</source>
        <translation>Загрузить из JSON</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>VideoChannels</name>
    <message>
        <source>Video channel</source>
        <translation>Видеоканал</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активно</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>Основной поток</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Sub stream</source>
        <translation>Дополнительный поток</translation>
    </message>
    <message>
        <source>Video channel`s save error...</source>
        <translation>Ошибка сохранения видеоканала...</translation>
    </message>
    <message>
        <source>inter video chanel name</source>
        <translation>введите название видеоканала</translation>
    </message>
</context>
<context>
    <name>VideoDevices</name>
    <message>
        <source>Video device</source>
        <translation>Видеоустройство</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активно</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Настройки подключения</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Video device`s save error...</source>
        <translation>Ошибка сохранения видеоустройства...</translation>
    </message>
    <message>
        <source>inter device name</source>
        <translation>введите название устройства</translation>
    </message>
</context>
<context>
    <name>VideoServerChannels</name>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Video archive export</source>
        <translation>Экспорт видеоархива</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Channel name</source>
        <translation>Название канала</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Контраст</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Резкость</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Битрейт</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>Кадр/с</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Кодек</translation>
    </message>
    <message>
        <source>Sound codec</source>
        <translation>Звуковой кодек</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Move detection</source>
        <translation>Детекция движения</translation>
    </message>
    <message>
        <source>Human detection</source>
        <translation>Детекция человека</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>Детекция лица</translation>
    </message>
    <message>
        <source>Car detection</source>
        <translation>Детекция автомобиля</translation>
    </message>
    <message>
        <source>Car number detection</source>
        <translation>Распознавание номера автомобиля</translation>
    </message>
    <message>
        <source>Area intrusion</source>
        <translation>Вторжение в зону</translation>
    </message>
    <message>
        <source>Area leaving</source>
        <translation>Выход из зоны</translation>
    </message>
    <message>
        <source>Line intersection</source>
        <translation>Пересечение линии</translation>
    </message>
    <message>
        <source>Abandoned object</source>
        <translation>Оставленный предмет</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Огонь</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Tamper detection</source>
        <translation>Детекция вмешательства</translation>
    </message>
</context>
<context>
    <name>VideoServerDevices</name>
    <message>
        <source>Video server</source>
        <translation>Видеосервер</translation>
    </message>
    <message>
        <source>About device</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активно</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Настройки подключения</translation>
    </message>
    <message>
        <source>Device is online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Firmname</source>
        <translation>Производитель</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>New device</source>
        <translation>Новое устройство</translation>
    </message>
    <message>
        <source>No connection to the device</source>
        <translation>Нет связи с устройством</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>inter device name</source>
        <translation>введите название устройства</translation>
    </message>
</context>
<context>
    <name>VideoServerSettings</name>
    <message>
        <source>Video server settings</source>
        <translation>Настройки видеосервера</translation>
    </message>
    <message>
        <source>Archive settings</source>
        <translation>Настройки архива</translation>
    </message>
    <message>
        <source>Disks</source>
        <translation>Диски</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Gb</source>
        <translation>Гб</translation>
    </message>
    <message>
        <source>Kb</source>
        <translation>Кб</translation>
    </message>
    <message>
        <source>Limit archive depth</source>
        <translation>Ограничить глубину архива</translation>
    </message>
    <message>
        <source>Max archive file size</source>
        <translation>Максимальный размер файла архива</translation>
    </message>
    <message>
        <source>Postwrite buffer</source>
        <translation>Буфер после записи</translation>
    </message>
    <message>
        <source>Prewrite buffer</source>
        <translation>Буфер до записи</translation>
    </message>
    <message>
        <source>Store days</source>
        <translation>Хранить дней</translation>
    </message>
    <message>
        <source>Temporary file size</source>
        <translation>Размер временного файла</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>сек.</translation>
    </message>
</context>
<context>
    <name>ChartButton</name>
    <message>
        <source>Append chart</source>
        <translation>Добавить диаграмму</translation>
    </message>
</context>
<context>
    <name>FilterSelector</name>
    <message>
        <source>Append filter</source>
        <translation>Добавить фильтр</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>A diagram with the &quot;Grouping&quot; series type was found for which the target indicator is not specified.</source>
        <translation>Найдена диаграмма с типом серий «Группировка», для которой не указан целевой показатель.</translation>
    </message>
    <message>
        <source>Areal</source>
        <translation>Площадная</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Диаграммы</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>FIELDS</source>
        <translation>ПОЛЯ</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Фильтры</translation>
    </message>
    <message>
        <source>Fixed table header</source>
        <translation>Закреплённая шапка таблицы</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Hide unenable</source>
        <translation>Скрыть неактивные</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Гистограмма</translation>
    </message>
    <message>
        <source>INDICATORS</source>
        <translation>ПОКАЗАТЕЛИ</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Indicator</source>
        <translation>Показатель</translation>
    </message>
    <message>
        <source>Indicators</source>
        <translation>Показатели</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Линейная</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Момент</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Pie</source>
        <translation>Круговая</translation>
    </message>
    <message>
        <source>Please choose a file for export</source>
        <translation>Выберите файл для экспорта</translation>
    </message>
    <message>
        <source>Please choose a file for import</source>
        <translation>Выберите файл для импорта</translation>
    </message>
    <message>
        <source>Report preview</source>
        <translation>Предпросмотр отчёта</translation>
    </message>
    <message>
        <source>Report template</source>
        <translation>Шаблон отчёта</translation>
    </message>
    <message>
        <source>Report`s save error</source>
        <translation>Ошибка сохранения отчёта</translation>
    </message>
    <message>
        <source>Ring</source>
        <translation>Кольцевая</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>The report type's sample records could not be read; the preview shows what could.</source>
        <translation>Образцы записей типа отчёта не читаются; предпросмотр показывает то, что удалось прочесть.</translation>
    </message>
    <message>
        <source>The template's report type is not on the server; choose a report type.</source>
        <translation>Типа отчёта этого шаблона нет на сервере; выберите тип отчёта.</translation>
    </message>
    <message>
        <source>The template's settings could not be read; the designer starts from the report type's base fields.</source>
        <translation>Настройки шаблона не читаются; конструктор начинает с базовых полей типа отчёта.</translation>
    </message>
    <message>
        <source>To form a diagram, you need at least one grouping. Add a grouping by dragging any of the columns to the upper level with the mouse.</source>
        <translation>Для построения диаграммы нужна хотя бы одна группировка. Добавьте группировку, перетащив мышью любой из столбцов на верхний уровень.</translation>
    </message>
    <message>
        <source>Unknown report type</source>
        <translation>Неизвестный тип отчёта</translation>
    </message>
    <message>
        <source>View unenable</source>
        <translation>Показать неактивные</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>Count</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Сумма</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>CFingerPrintProvider</name>
    <message>
        <source>Not available</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>CScheduleModel</name>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wen</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>The</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
</context>
<context>
    <name>DutyFreeMaster</name>
    <message>
        <source>One from free days</source>
        <translation>Сутки через трое</translation>
    </message>
    <message>
        <source>Two from two days</source>
        <translation>Два через два</translation>
    </message>
</context>
<context>
    <name>DutyWeekMaster</name>
    <message>
        <source>Five days</source>
        <translation>Пятидневка</translation>
    </message>
    <message>
        <source>Six days</source>
        <translation>Шестидневка</translation>
    </message>
    <message>
        <source>Full access</source>
        <translation>Полный доступ</translation>
    </message>
</context>
<context>
    <name>ScheduleGrid</name>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wen</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>The</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
</context>
<context>
    <name>ScheduleMaster</name>
    <message>
        <source>Five days</source>
        <translation>Пятидневка</translation>
    </message>
    <message>
        <source>Six days</source>
        <translation>Шестидневка</translation>
    </message>
    <message>
        <source>One from free days</source>
        <translation>Сутки через трое</translation>
    </message>
    <message>
        <source>Full access</source>
        <translation>Полный доступ</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжение</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Неделя</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Свободный</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Timezones</source>
        <translation>Временные зоны</translation>
    </message>
    <message>
        <source>Add time zone</source>
        <translation>Добавить временную зону</translation>
    </message>
    <message>
        <source>Delete time zone</source>
        <translation>Удалить временную зону</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>Schedules</name>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wen</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>The</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
    <message>
        <source>Fill type</source>
        <translation>Тип заполнения</translation>
    </message>
    <message>
        <source>: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Неделя</translation>
    </message>
    <message>
        <source>Days mask</source>
        <translation>Маска дней</translation>
    </message>
    <message>
        <source>Use shifts</source>
        <translation>Использовать смены</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>No rules for autofill</source>
        <translation>Нет правил автозаполнения</translation>
    </message>
    <message>
        <source>Duty</source>
        <translation>Дежурство</translation>
    </message>
    <message>
        <source>s save error</source>
        <translation>: ошибка сохранения</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Графики</translation>
    </message>
    <message>
        <source>s save error...</source>
        <translation>: ошибка сохранения...</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Duty fill master</source>
        <translation>Мастер заполнения дежурства</translation>
    </message>
    <message>
        <source>Schedule fill master</source>
        <translation>Мастер заполнения графика</translation>
    </message>
    <message>
        <source>inter schedule name</source>
        <translation>введите название графика</translation>
    </message>
    <message>
        <source>Use autofill</source>
        <translation>Использовать автозаполнение</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Свободный</translation>
    </message>
    <message>
        <source>Hollidays</source>
        <translation>Праздники</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Preholidays</source>
        <translation>Предпраздничные дни</translation>
    </message>
    <message>
        <source>Autofill template</source>
        <translation>Шаблон автозаполнения</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>to use the wizard for filling in the work schedule, you need to save the changes</source>
        <translation>чтобы воспользоваться мастером заполнения графика работы, сохраните изменения</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
</context>
<context>
    <name>TimeZones</name>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
</context>
<context>
    <name>AuthenticatorPopup</name>
    <message>
        <source>Period limiting</source>
        <translation>Ограничение периода</translation>
    </message>
    <message>
        <source>No limits</source>
        <translation>Без ограничений</translation>
    </message>
</context>
<context>
    <name>Authenticators</name>
    <message>
        <source>Keys</source>
        <translation>Ключи</translation>
    </message>
    <message>
        <source>BLE</source>
        <translation>BLE</translation>
    </message>
    <message>
        <source>Finger</source>
        <translation>Отпечаток</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Лицо</translation>
    </message>
    <message>
        <source>Cars</source>
        <translation>Автомобили</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>None active</source>
        <translation>Не активен</translation>
    </message>
    <message>
        <source>Out of period</source>
        <translation>Вне периода</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
</context>
<context>
    <name>AuthentificatorPhoto</name>
    <message>
        <source>First, specify person`s photo...</source>
        <translation>Сначала укажите фотографию персоны...</translation>
    </message>
    <message>
        <source>Start period</source>
        <translation>Начало периода</translation>
    </message>
    <message>
        <source>End period</source>
        <translation>Окончание периода</translation>
    </message>
</context>
<context>
    <name>InputEmMarine</name>
    <message>
        <source>Enter RFID code</source>
        <translation>Введите код RFID</translation>
    </message>
</context>
<context>
    <name>InputFingerPrint</name>
    <message>
        <source>Fingerprint template is received</source>
        <translation>Шаблон отпечатка получен</translation>
    </message>
    <message>
        <source>Fingerprint template is empty...</source>
        <translation>Шаблон отпечатка пуст...</translation>
    </message>
</context>
<context>
    <name>PopupBle</name>
    <message>
        <source>BLE owner</source>
        <translation>Владелец BLE</translation>
    </message>
    <message>
        <source>valid from</source>
        <translation>действует с</translation>
    </message>
    <message>
        <source>to</source>
        <translation>по</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>Сохранить в файл</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Копировать в буфер обмена</translation>
    </message>
    <message>
        <source>Send to</source>
        <translation>Отправить на</translation>
    </message>
</context>
<context>
    <name>PopupCar</name>
    <message>
        <source>Car settings</source>
        <translation>Настройки автомобиля</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
</context>
<context>
    <name>PopupFingerPrint</name>
    <message>
        <source>Fingerprint templates are enrolled with the reader program</source>
        <translation>Шаблоны отпечатков снимаются программой считывателя</translation>
    </message>
    <message>
        <source>Hikvision</source>
        <translation>Hikvision</translation>
    </message>
    <message>
        <source>ZKTeco</source>
        <translation>ZKTeco</translation>
    </message>
    <message>
        <source>Anwiz</source>
        <translation>Anwiz</translation>
    </message>
    <message>
        <source>Dahua</source>
        <translation>Dahua</translation>
    </message>
    <message>
        <source>Press finger</source>
        <translation>Приложите палец</translation>
    </message>
    <message>
        <source>Rise finger</source>
        <translation>Поднимите палец</translation>
    </message>
    <message>
        <source>Fingerprint created</source>
        <translation>Отпечаток создан</translation>
    </message>
    <message>
        <source>Error create fingerprint</source>
        <translation>Ошибка создания отпечатка</translation>
    </message>
    <message>
        <source>Fingerprint module error</source>
        <translation>Ошибка модуля отпечатков</translation>
    </message>
    <message>
        <source>Get fingerprint template from device</source>
        <translation>Получить шаблон отпечатка со считывателя</translation>
    </message>
    <message>
        <source>The finger is currently in use</source>
        <translation>Этот палец уже используется</translation>
    </message>
</context>
<context>
    <name>PopupPassCar</name>
    <message>
        <source>Car settings are not available</source>
        <translation>Настройки автомобиля недоступны</translation>
    </message>
    <message>
        <source>Car settings</source>
        <translation>Настройки автомобиля</translation>
    </message>
    <message>
        <source>car name</source>
        <translation>название автомобиля</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
</context>
<context>
    <name>PopupRfid</name>
    <message>
        <source>Choose the reader first</source>
        <translation>Сначала выберите считыватель</translation>
    </message>
    <message>
        <source>Card code</source>
        <translation>Код карты</translation>
    </message>
    <message>
        <source>Apply the card to the reader...</source>
        <translation>Приложите карту к считывателю...</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Read encripted card</source>
        <translation>Прочитать зашифрованную карту</translation>
    </message>
    <message>
        <source>Write encripted card</source>
        <translation>Записать зашифрованную карту</translation>
    </message>
    <message>
        <source>Clear encripted card</source>
        <translation>Очистить зашифрованную карту</translation>
    </message>
    <message>
        <source>Get RFID code from device</source>
        <translation>Получить код RFID со считывателя</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Get...</source>
        <translation>Получить...</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>QR-код</translation>
    </message>
</context>
<context>
    <name>AuthenticatorRecord</name>
    <message>
        <source>Owner</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активность</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>Period limiting</source>
        <translation>Ограничение периода</translation>
    </message>
</context>
<context>
    <name>EmMarine</name>
    <message>
        <source>Get RFID code from device</source>
        <translation>Получить код RFID с устройства</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Get...</source>
        <translation>Получить...</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
</context>
<context>
    <name>FingerPrint</name>
    <message>
        <source>Readers not connected</source>
        <translation>Считыватели не подключены</translation>
    </message>
    <message>
        <source>Error int reader</source>
        <translation>Ошибка инициализации считывателя</translation>
    </message>
    <message>
        <source>Get finger print template success!</source>
        <translation>Шаблон отпечатка успешно получен!</translation>
    </message>
    <message>
        <source>Error create fingerprint template</source>
        <translation>Ошибка создания шаблона отпечатка</translation>
    </message>
    <message>
        <source>Get...</source>
        <translation>Получить...</translation>
    </message>
</context>
<context>
    <name>Password</name>
    <message>
        <source>Empty password</source>
        <translation>Пустой пароль</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <source>Password correct!</source>
        <translation>Пароль верный!</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Введите пароль</translation>
    </message>
    <message>
        <source>Repit password</source>
        <translation>Повторите пароль</translation>
    </message>
</context>
<context>
    <name>NeridaAuthenticators</name>
    <message>
        <source>QR code</source>
        <translation>QR-код</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Автомобиль</translation>
    </message>
</context>
<context>
    <name>CVideoDaySchedule</name>
    <message>
        <source>Monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Суббота</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Воскресенье</translation>
    </message>
</context>
<context>
    <name>CElementWeekSchedule</name>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
</context>
<context>
    <name>WriteModeSelector</name>
    <message>
        <source>Writing</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>On detector</source>
        <translation>По детектору</translation>
    </message>
    <message>
        <source>On move</source>
        <translation>По движению</translation>
    </message>
    <message>
        <source>On alarm</source>
        <translation>По тревоге</translation>
    </message>
</context>
<context>
    <name>ScheduleEditPopup</name>
    <message>
        <source>SAVE</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>ScheduleCopyPopup</name>
    <message>
        <source>Monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Суббота</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Воскресенье</translation>
    </message>
    <message>
        <source>All days</source>
        <translation>Все дни</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>КОПИРОВАТЬ</translation>
    </message>
</context>
<context>
    <name>VideoServerSchedules</name>
    <message>
        <source>Schedule`s save error...</source>
        <translation>Ошибка сохранения расписания...</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Schedule name</source>
        <translation>Название расписания</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
</context>
<context>
    <name>Observers</name>
    <message>
        <source>inter observer name</source>
        <translation>введите название наблюдателя</translation>
    </message>
    <message>
        <source>Observer`s save error...</source>
        <translation>Ошибка сохранения наблюдателя...</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
</context>
<context>
    <name>ObserverView</name>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>CIF</source>
        <translation>CIF</translation>
    </message>
    <message>
        <source>VGA</source>
        <translation>VGA</translation>
    </message>
    <message>
        <source>HD</source>
        <translation>HD</translation>
    </message>
    <message>
        <source>FHD</source>
        <translation>FHD</translation>
    </message>
    <message>
        <source>4K</source>
        <translation>4K</translation>
    </message>
    <message>
        <source>8K</source>
        <translation>8K</translation>
    </message>
</context>
<context>
    <name>CGraphicPlayerDecorator</name>
    <message>
        <source>NO VIDEO</source>
        <translation>НЕТ ВИДЕО</translation>
    </message>
</context>
<context>
    <name>CVideoPlayerBackground</name>
    <message>
        <source>NO VIDEO</source>
        <translation>НЕТ ВИДЕО</translation>
    </message>
</context>
<context>
    <name>CVideoExporter</name>
    <message>
        <source>Export video</source>
        <translation>Экспорт видео</translation>
    </message>
    <message>
        <source>The start and the end of the export must be dates and times.</source>
        <translation>Начало и конец экспорта должны быть датой и временем.</translation>
    </message>
    <message>
        <source>The export interval is empty: its end must be after its start.</source>
        <translation>Интервал экспорта пуст: его конец должен быть позже начала.</translation>
    </message>
    <message>
        <source>The end of the export interval is before its start.</source>
        <translation>Конец интервала экспорта раньше его начала.</translation>
    </message>
</context>
<context>
    <name>CVideoExporterPrivate</name>
    <message>
        <source>The connection to the server was lost; the export is not complete.</source>
        <translation>Связь с сервером потеряна; экспорт не завершён.</translation>
    </message>
    <message>
        <source>The connection to the server was lost (%1); the export is not complete.</source>
        <translation>Связь с сервером потеряна (%1); экспорт не завершён.</translation>
    </message>
    <message>
        <source>The archive of the interval holds no picture to export.</source>
        <translation>В архиве за этот интервал нет кадров для экспорта.</translation>
    </message>
    <message>
        <source>The part written is kept as &quot;%1&quot;.</source>
        <translation>Записанная часть сохранена как «%1».</translation>
    </message>
</context>
<context>
    <name>CVideoMp4Writer</name>
    <message>
        <source>The archive&apos;s pictures of %1 x %2 are larger than the largest resolution class (8192 x 4320); the export is stopped.</source>
        <translation>Кадры архива размером %1 x %2 больше наибольшего класса разрешения (8192 x 4320); экспорт остановлен.</translation>
    </message>
    <message>
        <source>The H.265 video cannot be converted to H.264.</source>
        <translation>Видео H.265 не удаётся преобразовать в H.264.</translation>
    </message>
    <message>
        <source>The MP4 file cannot be made.</source>
        <translation>Не удаётся создать файл MP4.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written.</source>
        <translation>Не удаётся записать файл «%1».</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written (%2).</source>
        <translation>Не удаётся записать файл «%1» (%2).</translation>
    </message>
    <message>
        <source>The tracks of the MP4 file cannot be made.</source>
        <translation>Не удаётся создать дорожки файла MP4.</translation>
    </message>
</context>
<context>
    <name>VideoExporter</name>
    <message>
        <source>Export video from</source>
        <translation>Экспорт видео с</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Export sound</source>
        <translation>Экспорт звука</translation>
    </message>
    <message>
        <source>Convert to h264</source>
        <translation>Преобразовать в h264</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Качество</translation>
    </message>
    <message>
        <source>Export progress</source>
        <translation>Ход экспорта</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>ЭКСПОРТ</translation>
    </message>
</context>
<context>
    <name>DoorStateList</name>
    <message>
        <source>Device offline</source>
        <translation>Устройство не в сети</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Тревоги</translation>
    </message>
    <message>
        <source>States</source>
        <translation>Состояния</translation>
    </message>
    <message>
        <source>Last auth</source>
        <translation>Последний проход</translation>
    </message>
    <message>
        <source>Fire alarm</source>
        <translation>Пожарная тревога</translation>
    </message>
    <message>
        <source>Device is cracked</source>
        <translation>Устройство взломано</translation>
    </message>
    <message>
        <source>Device is defected</source>
        <translation>Неисправность устройства</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Lock is cracked</source>
        <translation>Замок взломан</translation>
    </message>
    <message>
        <source>Door left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Lock is closed</source>
        <translation>Замок закрыт</translation>
    </message>
    <message>
        <source>Lock is open</source>
        <translation>Замок открыт</translation>
    </message>
    <message>
        <source>Lock is blocked</source>
        <translation>Замок заблокирован</translation>
    </message>
    <message>
        <source>Door is closed</source>
        <translation>Дверь закрыта</translation>
    </message>
    <message>
        <source>Door is open</source>
        <translation>Дверь открыта</translation>
    </message>
</context>
<context>
    <name>ButtonSimple</name>
    <message>
        <source>Open on exit</source>
        <translation>Открыть на выход</translation>
    </message>
    <message>
        <source>Open on entry</source>
        <translation>Открыть на вход</translation>
    </message>
    <message>
        <source>Open lock</source>
        <translation>Открыть замок</translation>
    </message>
</context>
<context>
    <name>List</name>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Отпечаток пальца</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Лицо</translation>
    </message>
    <message>
        <source>RFID + fingerprint</source>
        <translation>RFID + отпечаток пальца</translation>
    </message>
    <message>
        <source>RFID + password</source>
        <translation>RFID + пароль</translation>
    </message>
    <message>
        <source>RFID + face</source>
        <translation>RFID + лицо</translation>
    </message>
    <message>
        <source>Fingerprint + face</source>
        <translation>Отпечаток пальца + лицо</translation>
    </message>
    <message>
        <source>RFID + fingerprint + face</source>
        <translation>RFID + отпечаток пальца + лицо</translation>
    </message>
    <message>
        <source>Mechanical</source>
        <translation>Механический</translation>
    </message>
    <message>
        <source>Magnetic</source>
        <translation>Электромагнитный</translation>
    </message>
    <message>
        <source>Turnstile</source>
        <translation>Турникет</translation>
    </message>
    <message>
        <source>Barrier</source>
        <translation>Шлагбаум</translation>
    </message>
</context>
<context>
    <name>AuthenticatorSettings</name>
    <message>
        <source>Empty description</source>
        <translation>Нет описания</translation>
    </message>
</context>
<context>
    <name>AuthenticatorsSettings</name>
    <message>
        <source>Keys</source>
        <translation>Ключи</translation>
    </message>
    <message>
        <source>Ble</source>
        <translation>BLE</translation>
    </message>
    <message>
        <source>Finger</source>
        <translation>Отпечаток</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Boudrate</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connection editing...</source>
        <translation>Редактирование подключения...</translation>
    </message>
    <message>
        <source>Edit connecton</source>
        <translation>Изменить подключение</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Server host</source>
        <translation>Адрес сервера</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
</context>
<context>
    <name>CWorkTimeModel</name>
    <message>
        <source>Person</source>
        <translation>Сотрудник</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Должность</translation>
    </message>
    <message>
        <source>H</source>
        <translation>В</translation>
    </message>
    <message>
        <source>W</source>
        <translation>Я</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Рабочий день</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Выходной</translation>
    </message>
</context>
<context>
    <name>AbsenceReasons</name>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>inter item name</source>
        <translation>введите название</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
</context>
<context>
    <name>Absences</name>
    <message>
        <source>Owner</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Причина</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
</context>
<context>
    <name>Holyday</name>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Holyday</source>
        <translation>Праздник</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>Сокращение</translation>
    </message>
</context>
<context>
    <name>ProductionCalendarMonth</name>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
</context>
<context>
    <name>ProductionCalendarView</name>
    <message>
        <source>Production calendar for</source>
        <translation>Производственный календарь на</translation>
    </message>
    <message>
        <source>year</source>
        <translation>год</translation>
    </message>
    <message>
        <source>Select production calendar file</source>
        <translation>Выберите файл производственного календаря</translation>
    </message>
    <message>
        <source>Сontent</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <source>Holyday</source>
        <translation>Праздник</translation>
    </message>
    <message>
        <source>Reduced work day</source>
        <translation>Сокращённый рабочий день</translation>
    </message>
    <message>
        <source>Not a working day</source>
        <translation>Нерабочий день</translation>
    </message>
    <message>
        <source>Reduced</source>
        <translation>Сокращённый</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>RegimViolationRules</name>
    <message>
        <source>Rule`s save error</source>
        <translation>Ошибка сохранения правила</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>inter rule name</source>
        <translation>введите название правила</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активно</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Remote entrance</source>
        <translation>Удалённый вход</translation>
    </message>
    <message>
        <source>Transit time (min.)</source>
        <translation>Время прохода (мин.)</translation>
    </message>
    <message>
        <source>Check late</source>
        <translation>Проверять опоздание</translation>
    </message>
    <message>
        <source>Check delay</source>
        <translation>Проверять задержку</translation>
    </message>
    <message>
        <source>Check summary delay</source>
        <translation>Проверять суммарную задержку</translation>
    </message>
    <message>
        <source>Check arrival</source>
        <translation>Проверять приход</translation>
    </message>
    <message>
        <source>Check departure</source>
        <translation>Проверять уход</translation>
    </message>
    <message>
        <source>Allowable deviation (min.)</source>
        <translation>Допустимое отклонение (мин.)</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>WorkAccountingRules</name>
    <message>
        <source>Rule`s save error</source>
        <translation>Ошибка сохранения правила</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>inter rule name</source>
        <translation>введите название правила</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Account type</source>
        <translation>Тип учёта</translation>
    </message>
    <message>
        <source>Remote work</source>
        <translation>Удалённая работа</translation>
    </message>
    <message>
        <source>Justify absend</source>
        <translation>Оправдание отсутствия</translation>
    </message>
    <message>
        <source>Change schedule</source>
        <translation>Изменение графика</translation>
    </message>
    <message>
        <source>Whole working day</source>
        <translation>Весь рабочий день</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Timeout (min.)</source>
        <translation>Время отсутствия (мин.)</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Конец:</translation>
    </message>
    <message>
        <source>Append interval</source>
        <translation>Добавить интервал</translation>
    </message>
    <message>
        <source>Remove interval</source>
        <translation>Удалить интервал</translation>
    </message>
    <message>
        <source>Use color</source>
        <translation>Использовать цвет</translation>
    </message>
</context>
<context>
    <name>WorkAccountingRulesMaster</name>
    <message>
        <source>Owner</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>No limits</source>
        <translation>Без ограничений</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Enable rule</source>
        <translation>Применить правило</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Account rule</source>
        <translation>Правило учёта</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
</context>
<context>
    <name>WorkAccountingView</name>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wen</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>The</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Choose accounting rules</source>
        <translation>Выбор правил учёта</translation>
    </message>
    <message>
        <source>CALCULATE</source>
        <translation>РАССЧИТАТЬ</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Districts</source>
        <translation>Подразделения</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Duty</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Фамилия</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Должность</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>13</source>
        <translation>13</translation>
    </message>
    <message>
        <source>14</source>
        <translation>14</translation>
    </message>
    <message>
        <source>15</source>
        <translation>15</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>17</source>
        <translation>17</translation>
    </message>
    <message>
        <source>18</source>
        <translation>18</translation>
    </message>
    <message>
        <source>19</source>
        <translation>19</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>21</source>
        <translation>21</translation>
    </message>
    <message>
        <source>22</source>
        <translation>22</translation>
    </message>
    <message>
        <source>23</source>
        <translation>23</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>26</source>
        <translation>26</translation>
    </message>
    <message>
        <source>27</source>
        <translation>27</translation>
    </message>
    <message>
        <source>28</source>
        <translation>28</translation>
    </message>
    <message>
        <source>29</source>
        <translation>29</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>31</source>
        <translation>31</translation>
    </message>
</context>
<context>
    <name>Activity</name>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Раздел</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Операция</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
</context>
<context>
    <name>ActivityView</name>
    <message>
        <source>Activity record</source>
        <translation>Запись журнала действий</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Операция</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Раздел</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Объект</translation>
    </message>
</context>
<context>
    <name>EventsView</name>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Дверь</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Персона</translation>
    </message>
    <message>
        <source>District</source>
        <translation>Подразделение</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Должность</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Категория</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>IntercomEventsView</name>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Персона</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Abonent</source>
        <translation>Абонент</translation>
    </message>
    <message>
        <source>Abonent number</source>
        <translation>Номер абонента</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>JournalFilters</name>
    <message>
        <source>search</source>
        <translation>поиск</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
</context>
<context>
    <name>JournalTypes</name>
    <message>
        <source>Access permitted</source>
        <translation>Доступ разрешён</translation>
    </message>
    <message>
        <source>Pass not completed</source>
        <translation>Проход не совершён</translation>
    </message>
    <message>
        <source>Normal passage</source>
        <translation>Нормальный проход</translation>
    </message>
    <message>
        <source>Pass in block mode</source>
        <translation>Проход в режиме блокировки</translation>
    </message>
    <message>
        <source>Pass without confirmation of rights</source>
        <translation>Проход без подтверждения прав</translation>
    </message>
    <message>
        <source>Pass an archive employee</source>
        <translation>Проход архивного сотрудника</translation>
    </message>
    <message>
        <source>Pass in the car</source>
        <translation>Проезд на автомобиле</translation>
    </message>
    <message>
        <source>Passing an outsider</source>
        <translation>Проход постороннего</translation>
    </message>
    <message>
        <source>Regime violation</source>
        <translation>Нарушение режима</translation>
    </message>
    <message>
        <source>Unknown key</source>
        <translation>Неизвестный ключ</translation>
    </message>
    <message>
        <source>High temperature</source>
        <translation>Повышенная температура</translation>
    </message>
    <message>
        <source>Operator opening</source>
        <translation>Открытие оператором</translation>
    </message>
    <message>
        <source>Operator opening refused</source>
        <translation>Отказ в открытии оператором</translation>
    </message>
    <message>
        <source>Exit button opening</source>
        <translation>Открытие кнопкой выхода</translation>
    </message>
    <message>
        <source>Exit button opening refused</source>
        <translation>Отказ в открытии кнопкой выхода</translation>
    </message>
    <message>
        <source>Door is left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Door cracked</source>
        <translation>Взлом двери</translation>
    </message>
    <message>
        <source>Door blocked</source>
        <translation>Дверь заблокирована</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Антипассбэк</translation>
    </message>
    <message>
        <source>Script work</source>
        <translation>Работа сценария</translation>
    </message>
    <message>
        <source>Replacing the device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Device online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Device offline</source>
        <translation>Устройство не на связи</translation>
    </message>
    <message>
        <source>The normal mode is set</source>
        <translation>Установлен нормальный режим</translation>
    </message>
    <message>
        <source>The block mode is set</source>
        <translation>Установлен режим блокировки</translation>
    </message>
    <message>
        <source>The open mode is set</source>
        <translation>Установлен режим открытия</translation>
    </message>
    <message>
        <source>Lock open</source>
        <translation>Замок открыт</translation>
    </message>
    <message>
        <source>Lock closed</source>
        <translation>Замок закрыт</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Открытие двери</translation>
    </message>
    <message>
        <source>Door closed</source>
        <translation>Дверь закрыта</translation>
    </message>
    <message>
        <source>Malfunction detected</source>
        <translation>Обнаружена неисправность</translation>
    </message>
    <message>
        <source>Malfunction fixed</source>
        <translation>Неисправность устранена</translation>
    </message>
    <message>
        <source>Device cracked</source>
        <translation>Взлом устройства</translation>
    </message>
    <message>
        <source>Device cracked canceling</source>
        <translation>Отмена взлома устройства</translation>
    </message>
    <message>
        <source>Fire alarm</source>
        <translation>Пожарная тревога</translation>
    </message>
    <message>
        <source>Fire alarm canceling</source>
        <translation>Отмена пожарной тревоги</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Sabotage canceling</source>
        <translation>Отмена саботажа</translation>
    </message>
    <message>
        <source>Authorization without passage</source>
        <translation>Авторизация без прохода</translation>
    </message>
    <message>
        <source>Deny to enter by area owner</source>
        <translation>Запрет входа владельцем зоны</translation>
    </message>
    <message>
        <source>Attempt to enter a locked door</source>
        <translation>Попытка входа в запертую дверь</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Skud</source>
        <translation>СКУД</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Пропуска</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Парковка</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <source>Registration lost</source>
        <translation>Потеря регистрации</translation>
    </message>
    <message>
        <source>Calling</source>
        <translation>Вызов</translation>
    </message>
    <message>
        <source>Call failure</source>
        <translation>Сбой вызова</translation>
    </message>
    <message>
        <source>Abonent dropped call</source>
        <translation>Абонент сбросил вызов</translation>
    </message>
    <message>
        <source>Abonent begin talk</source>
        <translation>Абонент начал разговор</translation>
    </message>
    <message>
        <source>Abonent break talk</source>
        <translation>Абонент прервал разговор</translation>
    </message>
    <message>
        <source>Intercom dropped call</source>
        <translation>Домофон сбросил вызов</translation>
    </message>
    <message>
        <source>Intercom break talk</source>
        <translation>Домофон прервал разговор</translation>
    </message>
    <message>
        <source>Abonent open door</source>
        <translation>Абонент открыл дверь</translation>
    </message>
    <message>
        <source>Append data</source>
        <translation>Добавление данных</translation>
    </message>
    <message>
        <source>Change data</source>
        <translation>Изменение данных</translation>
    </message>
    <message>
        <source>Remove data</source>
        <translation>Удаление данных</translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation>Восстановление данных</translation>
    </message>
    <message>
        <source>Load data</source>
        <translation>Загрузка данных</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистка</translation>
    </message>
    <message>
        <source>Change mode</source>
        <translation>Смена режима</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Постановка на охрану</translation>
    </message>
    <message>
        <source>Unguard</source>
        <translation>Снятие с охраны</translation>
    </message>
    <message>
        <source>Calculate worktime</source>
        <translation>Расчёт рабочего времени</translation>
    </message>
    <message>
        <source>Withdraw access</source>
        <translation>Изъятие доступа</translation>
    </message>
    <message>
        <source>Recognize document</source>
        <translation>Распознавание документа</translation>
    </message>
    <message>
        <source>Face explore</source>
        <translation>Анализ лица</translation>
    </message>
    <message>
        <source>Enter telegram auth code</source>
        <translation>Ввод кода авторизации Telegram</translation>
    </message>
    <message>
        <source>Enter telegram user name</source>
        <translation>Ввод имени пользователя Telegram</translation>
    </message>
    <message>
        <source>Enter telegram user password</source>
        <translation>Ввод пароля пользователя Telegram</translation>
    </message>
    <message>
        <source>Sync data</source>
        <translation>Синхронизация данных</translation>
    </message>
</context>
<context>
    <name>QTranslator</name>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Unknown type</source>
        <translation>Неизвестный тип</translation>
    </message>
    <message numerus="yes">
        <source>%n visitors</source>
        <translation>
            <numerusform>%n посетитель</numerusform>
            <numerusform>%n посетителя</numerusform>
            <numerusform>%n посетителей</numerusform>
        </translation>
    </message>
    <message>
        <source>and</source>
        <translation>и</translation>
    </message>
    <message>
        <source>more...</source>
        <translation>ещё...</translation>
    </message>
    <message>
        <source>Regime violation</source>
        <translation>Нарушение режима</translation>
    </message>
    <message>
        <source>Unknown key</source>
        <translation>Неизвестный ключ</translation>
    </message>
    <message>
        <source>Operator opening</source>
        <translation>Открытие оператором</translation>
    </message>
    <message>
        <source>Exit button opening</source>
        <translation>Открытие кнопкой выхода</translation>
    </message>
    <message>
        <source>Door is left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Door cracked</source>
        <translation>Взлом двери</translation>
    </message>
    <message>
        <source>Door blocked</source>
        <translation>Дверь заблокирована</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Повторный проход</translation>
    </message>
    <message>
        <source>Script work</source>
        <translation>Работа сценария</translation>
    </message>
    <message>
        <source>Pass in block mode</source>
        <translation>Проход в режиме блокировки</translation>
    </message>
    <message>
        <source>Replacing the device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Device cracked</source>
        <translation>Взлом устройства</translation>
    </message>
    <message>
        <source>Pass without confirmation of rights</source>
        <translation>Проход без подтверждения прав</translation>
    </message>
    <message>
        <source>Pass an archive employee</source>
        <translation>Проход архивного сотрудника</translation>
    </message>
    <message>
        <source>The normal mode is set</source>
        <translation>Установлен нормальный режим</translation>
    </message>
    <message>
        <source>The block mode is set</source>
        <translation>Установлен режим блокировки</translation>
    </message>
    <message>
        <source>The open mode is set</source>
        <translation>Установлен режим открытия</translation>
    </message>
    <message>
        <source>Passing an outsider</source>
        <translation>Проход постороннего</translation>
    </message>
    <message>
        <source>Authorization without passage</source>
        <translation>Авторизация без прохода</translation>
    </message>
    <message>
        <source>Deny to enter by area owner</source>
        <translation>Запрет входа владельцем зоны</translation>
    </message>
    <message>
        <source>Attempt to enter a locked door</source>
        <translation>Попытка входа в запертую дверь</translation>
    </message>
    <message>
        <source>Malfunction detected</source>
        <translation>Обнаружена неисправность</translation>
    </message>
    <message>
        <source>Malfunction fixed</source>
        <translation>Неисправность устранена</translation>
    </message>
    <message>
        <source>Fire alarm</source>
        <translation>Пожарная тревога</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>High temperature</source>
        <translation>Повышенная температура</translation>
    </message>
    <message>
        <source>Device online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Device offline</source>
        <translation>Устройство не на связи</translation>
    </message>
    <message>
        <source>Pass in the car</source>
        <translation>Проезд на автомобиле</translation>
    </message>
    <message>
        <source>Access permitted</source>
        <translation>Доступ разрешён</translation>
    </message>
    <message>
        <source>Pass not completed</source>
        <translation>Проход не совершён</translation>
    </message>
    <message>
        <source>Lock open</source>
        <translation>Замок открыт</translation>
    </message>
    <message>
        <source>Lock closed</source>
        <translation>Замок закрыт</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Дверь открыта</translation>
    </message>
    <message>
        <source>Door closed</source>
        <translation>Дверь закрыта</translation>
    </message>
    <message>
        <source>Device cracked canceling</source>
        <translation>Отмена взлома устройства</translation>
    </message>
    <message>
        <source>Fire alarm canceling</source>
        <translation>Отмена пожарной тревоги</translation>
    </message>
    <message>
        <source>Sabotage canceling</source>
        <translation>Отмена саботажа</translation>
    </message>
</context>
<context>
    <name>CGraphicScene</name>
    <message>
        <source>Import plan</source>
        <translation>Импорт плана</translation>
    </message>
    <message>
        <source>Export plan as</source>
        <translation>Экспорт плана как</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>План</translation>
    </message>
    <message>
        <source>The plan document nests its elements deeper than %1 levels and is not read; the plan stays as it was</source>
        <translation>Элементы документа плана вложены глубже %1 уровней, документ не прочитан; план остался прежним</translation>
    </message>
    <message>
        <source>The picture %1 takes %2 MiB; a plan takes pictures of up to %3 MiB</source>
        <translation>Изображение %1 занимает %2 МиБ; план принимает изображения размером до %3 МиБ</translation>
    </message>
    <message>
        <source>The plan file %1 takes %2 MiB; a plan document takes up to %3 MiB</source>
        <translation>Файл плана %1 занимает %2 МиБ; документ плана может занимать до %3 МиБ</translation>
    </message>
    <message>
        <source>The plan document takes %1 MiB; a plan document takes up to %2 MiB, so it is not written</source>
        <translation>Документ плана занимает %1 МиБ; документ плана может занимать до %2 МиБ, поэтому он не записан</translation>
    </message>
</context>
<context>
    <name>CVisitsModel</name>
    <message>
        <source>from</source>
        <translation>с</translation>
    </message>
</context>
<context>
    <name>PassEmMarine</name>
    <message>
        <source>Owner</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Enter RFID code</source>
        <translation>Введите код RFID</translation>
    </message>
    <message>
        <source>Get RFID code from device</source>
        <translation>Получить код RFID со считывателя</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Get...</source>
        <translation>Получить...</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>PassFace</name>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>PassTemplate</name>
    <message>
        <source>Create new template</source>
        <translation>Создать новый шаблон</translation>
    </message>
    <message>
        <source>days</source>
        <translation>дн.</translation>
    </message>
</context>
<context>
    <name>PassTemplateEditor</name>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Rout</source>
        <translation>Маршрут</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Дни</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Минуты</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Окончание:</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>PassesAuthenticator</name>
    <message>
        <source>Is enable</source>
        <translation>Действует</translation>
    </message>
    <message>
        <source>First, specify passes photo...</source>
        <translation>Сначала укажите фото пропуска...</translation>
    </message>
    <message>
        <source>Not exist...</source>
        <translation>Отсутствует...</translation>
    </message>
</context>
<context>
    <name>PopupPassFace</name>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>RoutsItems</name>
    <message>
        <source>Anadromous</source>
        <translation>Проходная</translation>
    </message>
    <message>
        <source>Cardslot</source>
        <translation>Картоприёмник</translation>
    </message>
</context>
<context>
    <name>SkudPasses</name>
    <message>
        <source>Pass`s save error</source>
        <translation>Ошибка сохранения пропуска</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>No TWAIN devices found in the system</source>
        <translation>В системе не найдено устройств TWAIN</translation>
    </message>
    <message>
        <source>Pass`s recognize error</source>
        <translation>Ошибка распознавания документа</translation>
    </message>
    <message>
        <source>inter pass name</source>
        <translation>введите имя владельца пропуска</translation>
    </message>
    <message>
        <source>View personal data</source>
        <translation>Показать персональные данные</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Rout</source>
        <translation>Маршрут</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>Паспорт</translation>
    </message>
    <message>
        <source>Driving license</source>
        <translation>Водительское удостоверение</translation>
    </message>
    <message>
        <source>SCAN AND RECOGNIZE</source>
        <translation>СКАНИРОВАТЬ И РАСПОЗНАТЬ</translation>
    </message>
    <message>
        <source>From file</source>
        <translation>Из файла</translation>
    </message>
    <message>
        <source>Personal data</source>
        <translation>Персональные данные</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Кем выдан</translation>
    </message>
    <message>
        <source>Issued date</source>
        <translation>Дата выдачи</translation>
    </message>
    <message>
        <source>Born date</source>
        <translation>Дата рождения</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Пол</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Мужской</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Женский</translation>
    </message>
    <message>
        <source>Identificators</source>
        <translation>Идентификаторы</translation>
    </message>
    <message>
        <source>Archive all passes identificators</source>
        <translation>Архивировать все идентификаторы пропуска</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>SkudRouts</name>
    <message>
        <source>Rout`s save error</source>
        <translation>Ошибка сохранения маршрута</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>inter rout name</source>
        <translation>введите название маршрута</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>Entry points</source>
        <translation>Точки прохода</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>CRecognition</name>
    <message>
        <source>Document is not recognized</source>
        <translation>Документ не распознан</translation>
    </message>
</context>
<context>
    <name>RfidEdit</name>
    <message>
        <source>Decimal</source>
        <translation>Десятичный</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Шестнадцатеричный</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Номер карты</translation>
    </message>
    <message>
        <source>Type the card number as vendor,code: digits and one comma</source>
        <translation>Введите номер карты как производитель,код: цифры и одна запятая</translation>
    </message>
    <message>
        <source>The card code is at most %1</source>
        <translation>Код карты не больше %1</translation>
    </message>
    <message>
        <source>The card vendor is at most %1</source>
        <translation>Код производителя карты не больше %1</translation>
    </message>
    <message>
        <source>A decimal card number is at most %1</source>
        <translation>Десятичный номер карты не больше %1</translation>
    </message>
    <message>
        <source>A hexadecimal card number has at most %1 digits</source>
        <translation>В шестнадцатеричном номере карты не больше %1 цифр</translation>
    </message>
</context>
<context>
    <name>PopupQr</name>
    <message>
        <source>Pass owner</source>
        <translation>Владелец пропуска</translation>
    </message>
    <message>
        <source>finish</source>
        <translation>окончание</translation>
    </message>
    <message>
        <source>pass name</source>
        <translation>Название пропуска</translation>
    </message>
    <message>
        <source>Send to</source>
        <translation>Отправить на</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Dahua</source>
        <translation>Dahua</translation>
    </message>
    <message>
        <source>Tessarin</source>
        <translation>Tessarin</translation>
    </message>
</context>
<context>
    <name>OpsConnection</name>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connection editing...</source>
        <translation>Редактирование подключения...</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Edit connecton</source>
        <translation>Изменить подключение</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Boudrate</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>Биты данных</translation>
    </message>
    <message>
        <source>Stop bit</source>
        <translation>Стоп-бит</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
</context>
<context>
    <name>IntercomDevices</name>
    <message>
        <source>New device</source>
        <translation>Новое устройство</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Device is online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>No connection to the device</source>
        <translation>Нет связи с устройством</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>inter device name</source>
        <translation>введите название устройства</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Настройки подключения</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>About device</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Firmname</source>
        <translation>Производитель</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Серийный номер</translation>
    </message>
</context>
<context>
    <name>AreaOwnerBox</name>
    <message>
        <source>Owner in area</source>
        <translation>Владелец в зоне</translation>
    </message>
    <message>
        <source>Owner out area</source>
        <translation>Владелец вне зоны</translation>
    </message>
    <message>
        <source>Entry pass</source>
        <translation>Вход по пропуску</translation>
    </message>
    <message>
        <source>Exit pass</source>
        <translation>Выход по пропуску</translation>
    </message>
</context>
<context>
    <name>Areas</name>
    <message>
        <source>Re‑entry is completely prohibited; to successfully enter the territory, you must first exit</source>
        <translation>Повторный вход полностью запрещён; чтобы войти на территорию, нужно сначала выйти</translation>
    </message>
    <message>
        <source>When the owner is in the premises, entry for employees and visitors is permitted only upon presentation of a pass; leaving the premises is prohibited</source>
        <translation>Когда владелец в помещении, вход сотрудников и посетителей разрешён только по пропуску; выход из помещения запрещён</translation>
    </message>
    <message>
        <source>When the owner is in the premises, entry for employees and visitors is prohibited; exit is permitted only upon presentation of a pass</source>
        <translation>Когда владелец в помещении, вход сотрудников и посетителей запрещён; выход разрешён только по пропуску</translation>
    </message>
    <message>
        <source>When the owner is out the premises, entry for employees and visitors is permitted only upon presentation of a pass; leaving the premises is prohibited</source>
        <translation>Когда владелец вне помещения, вход сотрудников и посетителей разрешён только по пропуску; выход из помещения запрещён</translation>
    </message>
    <message>
        <source>When the owner is out the premises, entry for employees and visitors is prohibited; exit is permitted only upon presentation of a pass</source>
        <translation>Когда владелец вне помещения, вход сотрудников и посетителей запрещён; выход разрешён только по пропуску</translation>
    </message>
    <message>
        <source>The repeat pass prohibition is disabled</source>
        <translation>Запрет повторного прохода выключен</translation>
    </message>
    <message>
        <source>You can re‑enter the territory only after </source>
        <translation>Повторный вход на территорию возможен только через </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n минуту</numerusform>
            <numerusform>%n минуты</numerusform>
            <numerusform>%n минут</numerusform>
        </translation>
    </message>
    <message>
        <source>or by skipping </source>
        <translation>или после прохода </translation>
    </message>
    <message numerus="yes">
        <source>%n areas</source>
        <translation>
            <numerusform>%n зоны</numerusform>
            <numerusform>%n зон</numerusform>
            <numerusform>%n зон</numerusform>
        </translation>
    </message>
    <message>
        <source>When the owner is in the premises, entry and exit for employees and visitors is permitted only upon presentation of a pass</source>
        <translation>Когда владелец в помещении, вход и выход сотрудников и посетителей разрешены только по пропуску</translation>
    </message>
    <message>
        <source>When the owner is in the premises, entry and exit for employees and visitors are prohibited</source>
        <translation>Когда владелец в помещении, вход и выход сотрудников и посетителей запрещены</translation>
    </message>
    <message>
        <source>When the owner is in the area, free entry and exit to the territory is allowed</source>
        <translation>Когда владелец в зоне, вход и выход на территорию свободны</translation>
    </message>
    <message>
        <source>When the owner is out the premises, entry and exit for employees and visitors is permitted only upon presentation of a pass</source>
        <translation>Когда владелец вне помещения, вход и выход сотрудников и посетителей разрешены только по пропуску</translation>
    </message>
    <message>
        <source>When the owner is out the premises, entry and exit for employees and visitors are prohibited</source>
        <translation>Когда владелец вне помещения, вход и выход сотрудников и посетителей запрещены</translation>
    </message>
    <message>
        <source>When the owner is out the area, free entry and exit to the territory is allowed</source>
        <translation>Когда владелец вне зоны, вход и выход на территорию свободны</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>Area`s save error</source>
        <translation>Ошибка сохранения зоны</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Не все обязательные поля заполнены</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>inter area name</source>
        <translation>введите название зоны</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Enter type...</source>
        <translation>Выберите тип...</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Повторный проход</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Prohibition</source>
        <translation>Запрет</translation>
    </message>
    <message>
        <source>Timeout (min)</source>
        <translation>Интервал (мин)</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Area count</source>
        <translation>Количество зон</translation>
    </message>
    <message>
        <source>Owner settings</source>
        <translation>Правила владельца</translation>
    </message>
    <message>
        <source>Work area</source>
        <translation>Рабочая зона</translation>
    </message>
    <message>
        <source>Rest area</source>
        <translation>Зона отдыха</translation>
    </message>
    <message>
        <source>Out area</source>
        <translation>Внешняя зона</translation>
    </message>
</context>
<context>
    <name>PassFingerPrint</name>
    <message>
        <source>Error create fingerprint template</source>
        <translation>Ошибка создания шаблона отпечатка</translation>
    </message>
    <message>
        <source>Press finger</source>
        <translation>Приложите палец</translation>
    </message>
    <message>
        <source>Rise finger</source>
        <translation>Поднимите палец</translation>
    </message>
    <message>
        <source>Get finger print template success!</source>
        <translation>Шаблон отпечатка получен!</translation>
    </message>
    <message>
        <source>Get fingerprint template from device</source>
        <translation>Получить шаблон отпечатка с устройства</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>QrCodeArea</name>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Dahua</source>
        <translation>Dahua</translation>
    </message>
    <message>
        <source>Tessarin</source>
        <translation>Tessarin</translation>
    </message>
</context>
<context>
    <name>PopupPassFingerPrint</name>
    <message>
        <source>Fingerprint reading is not available</source>
        <translation>Считывание отпечатка недоступно</translation>
    </message>
</context>
<context>
    <name>PopupPassRfid</name>
    <message>
        <source>Card reading is not available</source>
        <translation>Считывание карты недоступно</translation>
    </message>
</context>
<context>
    <name>Connectors</name>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>inter connector`s name</source>
        <translation>название порта</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Скорость</translation>
    </message>
</context>
<context>
    <name>Controllers</name>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>inter controller name</source>
        <translation>название контроллера</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Autosync</source>
        <translation>Автосинхронизация</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Empty sample</source>
        <translation>Модель не выбрана</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Настройки подключения</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Boudrate</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Connector</source>
        <translation>Порт подключения</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Проходы</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Entry zone</source>
        <translation>Зона входа</translation>
    </message>
    <message>
        <source>Exit zone</source>
        <translation>Зона выхода</translation>
    </message>
    <message>
        <source>Direct inversion</source>
        <translation>Инверсия направления</translation>
    </message>
    <message>
        <source>Time zones</source>
        <translation>Временные зоны</translation>
    </message>
    <message>
        <source>Controller mode</source>
        <translation>Режим контроллера</translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation>Учёт времени</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Authentificator`s type</source>
        <translation>Типы идентификаторов</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Отпечаток пальца</translation>
    </message>
    <message>
        <source>RFID + fingerprint</source>
        <translation>RFID + отпечаток</translation>
    </message>
    <message>
        <source>RFID + password</source>
        <translation>RFID + пароль</translation>
    </message>
</context>
<context>
    <name>DetectorCopyCard</name>
    <message>
        <source>COPY</source>
        <translation>КОПИРОВАТЬ</translation>
    </message>
    <message>
        <source>All days</source>
        <translation>Все дни</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Суббота</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Воскресенье</translation>
    </message>
</context>
<context>
    <name>DetectorPopup</name>
    <message>
        <source>APPLY</source>
        <translation>ПРИМЕНИТЬ</translation>
    </message>
    <message>
        <source>NO SIGNAL</source>
        <translation>НЕТ СИГНАЛА</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>PopupEntryDetectorSettings</name>
    <message>
        <source>Detector enable</source>
        <translation>Детектор включён</translation>
    </message>
</context>
<context>
    <name>PopupLineDetectorSettings</name>
    <message>
        <source>Detector enable</source>
        <translation>Детектор включён</translation>
    </message>
</context>
<context>
    <name>PopupMotionDetectorSettings</name>
    <message>
        <source>Motion detector enable</source>
        <translation>Детектор движения включён</translation>
    </message>
</context>
<context>
    <name>PopupTamperDetectorSettings</name>
    <message>
        <source>Tamper detector enable</source>
        <translation>Детектор вмешательства включён</translation>
    </message>
</context>
<context>
    <name>VideoWriteModeSwitch</name>
    <message>
        <source>Always</source>
        <translation>Всегда</translation>
    </message>
    <message>
        <source>On detector</source>
        <translation>По детектору</translation>
    </message>
    <message>
        <source>On schedule</source>
        <translation>По расписанию</translation>
    </message>
    <message>
        <source>Manually</source>
        <translation>Вручную</translation>
    </message>
</context>
<context>
    <name>DiskWidget</name>
    <message>
        <source>Errors count</source>
        <translation>Количество ошибок</translation>
    </message>
    <message>
        <source>File system</source>
        <translation>Файловая система</translation>
    </message>
    <message>
        <source>Format disk</source>
        <translation>Форматировать диск</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Свободно</translation>
    </message>
    <message>
        <source>Gb</source>
        <translation>Гб</translation>
    </message>
    <message>
        <source>Mb/s</source>
        <translation>Мб/с</translation>
    </message>
    <message>
        <source>The disk is not formatted. To connect, you need to format it. Attention! This operation is irreversible and will delete all data on the disk</source>
        <translation>Диск не отформатирован. Чтобы подключить его, диск нужно отформатировать. Внимание! Эта операция необратима и удалит все данные на диске</translation>
    </message>
    <message>
        <source>Use for recording</source>
        <translation>Использовать для записи</translation>
    </message>
    <message>
        <source>Write speed</source>
        <translation>Скорость записи</translation>
    </message>
    <message>
        <source>from</source>
        <translation>из</translation>
    </message>
</context>
<context>
    <name>VisorControlPanel</name>
    <message>
        <source>All access points</source>
        <translation>Все точки доступа</translation>
    </message>
    <message>
        <source>All access points of</source>
        <translation>Все точки доступа визора</translation>
    </message>
    <message>
        <source>Normal mode</source>
        <translation>Нормальный режим</translation>
    </message>
    <message>
        <source>Free mode</source>
        <translation>Свободный проход</translation>
    </message>
    <message>
        <source>Block mode</source>
        <translation>Блокировка</translation>
    </message>
</context>
<context>
    <name>VisorDoor</name>
    <message>
        <source>The server did not answer the command for the door</source>
        <translation>Сервер не ответил на команду для двери</translation>
    </message>
    <message>
        <source>Device not found</source>
        <translation>Устройство не найдено</translation>
    </message>
    <message>
        <source>Device offline</source>
        <translation>Устройство не в сети</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Door locked</source>
        <translation>Дверь закрыта</translation>
    </message>
    <message>
        <source>Door unlocked</source>
        <translation>Дверь открыта</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>normal pass</source>
        <translation>нормальный проход</translation>
    </message>
    <message>
        <source>block</source>
        <translation>блокировка</translation>
    </message>
    <message>
        <source>free pass</source>
        <translation>свободный проход</translation>
    </message>
    <message>
        <source>Set normal mode</source>
        <translation>Нормальный режим</translation>
    </message>
    <message>
        <source>Set block mode</source>
        <translation>Заблокировать</translation>
    </message>
    <message>
        <source>Set free mode</source>
        <translation>Свободный проход</translation>
    </message>
    <message>
        <source>Open entry</source>
        <translation>Открыть на вход</translation>
    </message>
    <message>
        <source>Open exit</source>
        <translation>Открыть на выход</translation>
    </message>
</context>
<context>
    <name>VisorEventFrame</name>
    <message>
        <source>Last pass</source>
        <translation>Последний проход</translation>
    </message>
    <message>
        <source>Archive from </source>
        <translation>Архив от </translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>VisorSettings</name>
    <message>
        <source>Visor`s save error</source>
        <translation>Ошибка сохранения визора</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Enter name</source>
        <translation>Введите название</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>View event list at</source>
        <translation>Список событий</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Control panel settings</source>
        <translation>Панель управления</translation>
    </message>
    <message>
        <source>The results of the alarms</source>
        <translation>Вывод тревог</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Switching operating modes</source>
        <translation>Переключение режимов работы</translation>
    </message>
    <message>
        <source>Group switching of operating modes</source>
        <translation>Групповое переключение режимов</translation>
    </message>
    <message>
        <source>Group mode switching modes of operation</source>
        <translation>Точки группового переключения</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Визора</translation>
    </message>
    <message>
        <source>Manual door opening</source>
        <translation>Ручное открытие дверей</translation>
    </message>
    <message>
        <source>Event card settings</source>
        <translation>Карточка события</translation>
    </message>
    <message>
        <source>Displaying the employee&apos;s pass history</source>
        <translation>История проходов сотрудника</translation>
    </message>
    <message>
        <source>Real-time video recording</source>
        <translation>Видео в реальном времени</translation>
    </message>
    <message>
        <source>Real-time video stream type</source>
        <translation>Поток видео в реальном времени</translation>
    </message>
    <message>
        <source>Sub stream</source>
        <translation>Дополнительный</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>Основной</translation>
    </message>
    <message>
        <source>Viewing a video archive recording of an event</source>
        <translation>Архив видео события</translation>
    </message>
    <message>
        <source>Entry points</source>
        <translation>Точки прохода</translation>
    </message>
    <message>
        <source>search</source>
        <translation>поиск</translation>
    </message>
</context>
<context>
    <name>VisorTable</name>
    <message>
        <source>Empty...</source>
        <translation>Пусто...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>search</source>
        <translation>поиск</translation>
    </message>
</context>
<context>
    <name>VisorView</name>
    <message>
        <source>normal mode</source>
        <translation>нормальный режим</translation>
    </message>
    <message>
        <source>block mode</source>
        <translation>режим блокировки</translation>
    </message>
    <message>
        <source>free mode</source>
        <translation>режим свободного прохода</translation>
    </message>
    <message>
        <source>Set all pass point</source>
        <translation>Перевести все точки прохода в</translation>
    </message>
    <message>
        <source>Set all pass point of</source>
        <translation>Перевести все точки прохода визора</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ChannelTransfer</name>
    <message>
        <source>search</source>
        <translation>поиск</translation>
    </message>
</context>
<context>
    <name>Accesses</name>
    <message>
        <source>Owner is not defined...</source>
        <translation>Владелец не определён...</translation>
    </message>
    <message>
        <source>Is own</source>
        <translation>Собственное</translation>
    </message>
    <message>
        <source>Inherited from</source>
        <translation>Унаследовано от</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Антипассбэк</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>Rolling back</source>
        <translation>Откатить</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Расписания</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>None access</source>
        <translation>Нет доступа</translation>
    </message>
</context>
<context>
    <name>VornAffiliation</name>
    <message>
        <source>Owner is not defined...</source>
        <translation>Владелец не определён...</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Неделя</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>Квартал</translation>
    </message>
    <message>
        <source>Half-year</source>
        <translation>Полугодие</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Not assigned...</source>
        <translation>Не назначено...</translation>
    </message>
    <message>
        <source>Rolling back</source>
        <translation>Откатить</translation>
    </message>
    <message>
        <source>Account type</source>
        <translation>Тип учёта</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Суммированный</translation>
    </message>
    <message>
        <source>Visits</source>
        <translation>Посещения</translation>
    </message>
    <message>
        <source>Duty</source>
        <translation>Смена</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Violation rule</source>
        <translation>Правило нарушений</translation>
    </message>
    <message>
        <source>Account base</source>
        <translation>Основа учёта</translation>
    </message>
    <message>
        <source>Deviations</source>
        <translation>Отклонения</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Проходы</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Overtime</source>
        <translation>Переработка</translation>
    </message>
    <message>
        <source>Consider</source>
        <translation>Учитывать</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>On duty</source>
        <translation>По смене</translation>
    </message>
    <message>
        <source>On visits</source>
        <translation>По посещениям</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Табельный номер</translation>
    </message>
    <message>
        <source>Action when there is no exit from work area</source>
        <translation>Действие при отсутствии выхода из рабочей зоны</translation>
    </message>
    <message>
        <source>Move person</source>
        <translation>Перемещать сотрудника</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>In area</source>
        <translation>В зону</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>After work time</source>
        <translation>После рабочего времени</translation>
    </message>
    <message>
        <source>In time</source>
        <translation>В указанное время</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Fine</source>
        <translation>Штраф</translation>
    </message>
    <message>
        <source>Visit</source>
        <translation>Посещение</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Минуты</translation>
    </message>
</context>
<context>
    <name>WorkAreas</name>
    <message>
        <source>search</source>
        <translation>поиск</translation>
    </message>
</context>
<context>
    <name>VornGroups</name>
    <message>
        <source>Worktime account settings</source>
        <translation>Настройки учёта рабочего времени</translation>
    </message>
    <message>
        <source>Work areas</source>
        <translation>Рабочие зоны</translation>
    </message>
    <message>
        <source>Own areas</source>
        <translation>Собственные зоны</translation>
    </message>
</context>
<context>
    <name>ParkingCars</name>
    <message>
        <source>Car`s save error...</source>
        <translation>Ошибка сохранения автомобиля...</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>District</source>
        <translation>Подразделение</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Accesses</source>
        <translation>Доступы</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>ParkingAccesses</name>
    <message>
        <source>None access</source>
        <translation>Нет доступа</translation>
    </message>
</context>
<context>
    <name>Districts</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>A division cannot be subordinate to itself</source>
        <translation>Подразделение не может быть подчинено самому себе</translation>
    </message>
    <message>
        <source>The district type is not specified correctly. Available types are </source>
        <translation>Тип подразделения указан неверно. Доступные типы: </translation>
    </message>
    <message>
        <source>Entrance</source>
        <translation>Подъезд</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Квартира</translation>
    </message>
    <message>
        <source> or </source>
        <translation> или </translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Помещение</translation>
    </message>
    <message>
        <source>District`s save error...</source>
        <translation>Ошибка сохранения подразделения...</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>inter district name</source>
        <translation>введите название подразделения</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Parent</source>
        <translation>Родитель</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Enter type...</source>
        <translation>Выберите тип...</translation>
    </message>
    <message>
        <source>Intercom settings</source>
        <translation>Настройки домофонии</translation>
    </message>
    <message>
        <source>Call prefix</source>
        <translation>Префикс вызова</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Парковка</translation>
    </message>
    <message>
        <source>Accesses</source>
        <translation>Доступы</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>The current district will be deleted. All employees and departments subordinate to him will be moved to the root of the directory. Continue?</source>
        <translation>Текущее подразделение будет удалено. Все сотрудники и подразделения, подчинённые ему, будут перенесены в корень справочника. Продолжить?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Организация</translation>
    </message>
    <message>
        <source>Filial</source>
        <translation>Филиал</translation>
    </message>
    <message>
        <source>District</source>
        <translation>Подразделение</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Отдел</translation>
    </message>
    <message>
        <source>Building</source>
        <translation>Здание</translation>
    </message>
    <message>
        <source>For the &quot;Building&quot; type, the name must contain the address of the house</source>
        <translation>Для типа «Здание» название должно содержать адрес дома</translation>
    </message>
    <message>
        <source>For the &quot;Entrance&quot; type, the name should only contain its number</source>
        <translation>Для типа «Подъезд» название должно содержать только его номер</translation>
    </message>
    <message>
        <source>For the &quot;Flat&quot; type, the name should only contain its number</source>
        <translation>Для типа «Квартира» название должно содержать только её номер</translation>
    </message>
</context>
<context>
    <name>CSVLoader</name>
    <message>
        <source>Load persons from file *.CSV</source>
        <translation>Загрузка сотрудников из файла *.CSV</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>District</source>
        <translation>Подразделение</translation>
    </message>
    <message>
        <source>Сreate unfound related objects</source>
        <translation>Создавать ненайденные связанные объекты</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Столбец</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Enter field...</source>
        <translation>Выберите поле...</translation>
    </message>
    <message>
        <source>LOAD ITEMS</source>
        <translation>ЗАГРУЗИТЬ</translation>
    </message>
    <message>
        <source>None used</source>
        <translation>Не используется</translation>
    </message>
    <message>
        <source>FIO</source>
        <translation>ФИО</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Фамилия</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Patronopmicle</source>
        <translation>Отчество</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Должность</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Карта (DEC)</source>
        <translation>Карта (DEC)</translation>
    </message>
    <message>
        <source>Карта (HEX)</source>
        <translation>Карта (HEX)</translation>
    </message>
    <message>
        <source>The file cannot be read as text in UTF-8 or Windows-1251</source>
        <translation>Файл не читается как текст в UTF-8 или Windows-1251</translation>
    </message>
    <message>
        <source>The file has %1 columns; at most %2 are read</source>
        <translation>В файле столбцов: %1; читается не больше %2</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>BuildingCreateMaster</name>
    <message>
        <source>Create building error</source>
        <translation>Ошибка создания здания</translation>
    </message>
    <message>
        <source>Not all required data are filled in</source>
        <translation>Заполнены не все обязательные данные</translation>
    </message>
    <message>
        <source>inter building address</source>
        <translation>введите адрес здания</translation>
    </message>
    <message>
        <source>Entrance number</source>
        <translation>Номер подъезда</translation>
    </message>
    <message>
        <source>Flats count</source>
        <translation>Количество квартир</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>С номера</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Append entrance</source>
        <translation>Добавить подъезд</translation>
    </message>
    <message>
        <source>EXECUTE</source>
        <translation>ВЫПОЛНИТЬ</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>Подождите...</translation>
    </message>
</context>
<context>
    <name>PlanArea</name>
    <message numerus="yes">
        <source>%n visitors</source>
        <translation>
            <numerusform>%n посетитель</numerusform>
            <numerusform>%n посетителя</numerusform>
            <numerusform>%n посетителей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlanView</name>
    <message>
        <source>search</source>
        <translation>поиск</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Масштаб:</translation>
    </message>
</context>
<context>
    <name>Plans</name>
    <message>
        <source>Plan`s save error</source>
        <translation>Ошибка сохранения плана</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Binding to cells</source>
        <translation>Привязка к ячейкам</translation>
    </message>
    <message>
        <source>Cells size</source>
        <translation>Размер ячеек</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбор</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Стена</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Дверь</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Окно</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Зона</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Подложка</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Partition</source>
        <translation>Перегородка</translation>
    </message>
    <message>
        <source>Fence</source>
        <translation>Ограждение</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Device channel</source>
        <translation>Канал устройства</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>Отразить по горизонтали</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>Отразить по вертикали</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Зона</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Visitors</source>
        <translation>Посетители</translation>
    </message>
    <message>
        <source>Font family</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Video channel</source>
        <translation>Видеоканал</translation>
    </message>
    <message>
        <source>Sub stream</source>
        <translation>Дополнительный поток</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>Основной поток</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>The current territory plan will be deleted! Continue?</source>
        <translation>Текущий план территории будет удалён! Продолжить?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ProfileEditor</name>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Активность</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Скрипты</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Отчёты</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Задачи</translation>
    </message>
    <message>
        <source>Plans</source>
        <translation>Планы</translation>
    </message>
    <message>
        <source>Visors</source>
        <translation>Визоры</translation>
    </message>
    <message>
        <source>Persons</source>
        <translation>Персоны</translation>
    </message>
    <message>
        <source>Posts</source>
        <translation>Должности</translation>
    </message>
    <message>
        <source>Districts</source>
        <translation>Подразделения</translation>
    </message>
    <message>
        <source>SKUD settings</source>
        <translation>Настройки СКУД</translation>
    </message>
    <message>
        <source>Skud devices</source>
        <translation>Устройства СКУД</translation>
    </message>
    <message>
        <source>Skud affiliation</source>
        <translation>Принадлежность СКУД</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Зоны</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Расписания</translation>
    </message>
    <message>
        <source>Accesses</source>
        <translation>Доступы</translation>
    </message>
    <message>
        <source>Authenticators</source>
        <translation>Идентификаторы</translation>
    </message>
    <message>
        <source>OwnAreas</source>
        <translation>Собственные зоны</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Video devices</source>
        <translation>Видеоустройства</translation>
    </message>
    <message>
        <source>Video settings</source>
        <translation>Настройки видео</translation>
    </message>
    <message>
        <source>Video schedules</source>
        <translation>Расписания видео</translation>
    </message>
    <message>
        <source>Observers</source>
        <translation>Наблюдатели</translation>
    </message>
    <message>
        <source>Vorn affiliation</source>
        <translation>Принадлежность учёта времени</translation>
    </message>
    <message>
        <source>Work accounting rules</source>
        <translation>Правила учёта рабочего времени</translation>
    </message>
    <message>
        <source>Regim violation rules</source>
        <translation>Правила нарушений режима</translation>
    </message>
    <message>
        <source>Production calendar</source>
        <translation>Производственный календарь</translation>
    </message>
    <message>
        <source>Duties</source>
        <translation>Графики работы</translation>
    </message>
    <message>
        <source>Work accounting</source>
        <translation>Учёт рабочего времени</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Пропуска</translation>
    </message>
    <message>
        <source>Passes authenticators</source>
        <translation>Идентификаторы пропусков</translation>
    </message>
    <message>
        <source>Routs</source>
        <translation>Маршруты</translation>
    </message>
    <message>
        <source>Passes personal data</source>
        <translation>Персональные данные пропусков</translation>
    </message>
    <message>
        <source>Pass templates</source>
        <translation>Шаблоны пропусков</translation>
    </message>
    <message>
        <source>Exchange agents</source>
        <translation>Агенты обмена</translation>
    </message>
    <message>
        <source>Info agents</source>
        <translation>Агенты оповещения</translation>
    </message>
    <message>
        <source>Info sending rules</source>
        <translation>Правила рассылки</translation>
    </message>
    <message>
        <source>Parking devices</source>
        <translation>Устройства парковки</translation>
    </message>
    <message>
        <source>Parking accesses</source>
        <translation>Доступы парковки</translation>
    </message>
    <message>
        <source>Parking cars</source>
        <translation>Автомобили парковки</translation>
    </message>
    <message>
        <source>Intercom settings</source>
        <translation>Настройки домофонии</translation>
    </message>
    <message>
        <source>Intercom affiliation</source>
        <translation>Принадлежность домофонии</translation>
    </message>
    <message>
        <source>Intercom devices</source>
        <translation>Устройства домофонии</translation>
    </message>
    <message>
        <source>Intercom numbers plans</source>
        <translation>Планы нумерации домофонии</translation>
    </message>
    <message>
        <source>Intercom events</source>
        <translation>События домофонии</translation>
    </message>
    <message>
        <source>OPS devices</source>
        <translation>Устройства ОПС</translation>
    </message>
    <message>
        <source>Device mode management</source>
        <translation>Управление режимами устройств</translation>
    </message>
    <message>
        <source>Open door commands</source>
        <translation>Команды открытия дверей</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Безопасность</translation>
    </message>
    <message>
        <source>Instruments</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Contingent</source>
        <translation>Контингент</translation>
    </message>
    <message>
        <source>Access control</source>
        <translation>Контроль доступа</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Vorn</source>
        <translation>Учёт времени</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Обмен</translation>
    </message>
    <message>
        <source>Informator</source>
        <translation>Информатор</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Парковка</translation>
    </message>
    <message>
        <source>Intercom</source>
        <translation>Домофония</translation>
    </message>
    <message>
        <source>Ops</source>
        <translation>ОПС</translation>
    </message>
    <message>
        <source>No rules</source>
        <translation>Нет прав</translation>
    </message>
    <message>
        <source>Full rules</source>
        <translation>Полные права</translation>
    </message>
    <message>
        <source>Report view</source>
        <translation>Просмотр отчётов</translation>
    </message>
    <message>
        <source>Visor operator</source>
        <translation>Оператор визора</translation>
    </message>
    <message>
        <source>Staff manager</source>
        <translation>Менеджер персонала</translation>
    </message>
    <message>
        <source>inter profile name</source>
        <translation>введите название профиля</translation>
    </message>
    <message>
        <source>Select template</source>
        <translation>Выберите шаблон</translation>
    </message>
    <message>
        <source>Template...</source>
        <translation>Шаблон...</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Заполнить</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>View only</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Полный</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>RulesGroup</name>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>View only</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Полный</translation>
    </message>
</context>
<context>
    <name>ServerSettings</name>
    <message>
        <source>PROFILES</source>
        <translation>ПРОФИЛИ</translation>
    </message>
    <message>
        <source>USERS</source>
        <translation>ПОЛЬЗОВАТЕЛИ</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>НАСТРОЙКИ</translation>
    </message>
</context>
<context>
    <name>SettingsTab</name>
    <message>
        <source>Access control</source>
        <translation>Контроль доступа</translation>
    </message>
    <message>
        <source>Video server</source>
        <translation>Видеосервер</translation>
    </message>
    <message>
        <source>Intercom</source>
        <translation>Домофония</translation>
    </message>
</context>
<context>
    <name>UserEditor</name>
    <message>
        <source>inter user name</source>
        <translation>введите имя пользователя</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
</context>
<context>
    <name>InfoAgents</name>
    <message>
        <source>Send message</source>
        <translation>Отправить сообщение</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>inter name</source>
        <translation>введите название</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Attantion</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Enter authorization code</source>
        <translation>Введите код авторизации</translation>
    </message>
    <message>
        <source>The specified phone number requires registration in the Telegram service, enter your first and last name</source>
        <translation>Указанный номер телефона требует регистрации в сервисе Telegram, введите имя и фамилию</translation>
    </message>
    <message>
        <source>Enter first name</source>
        <translation>Введите имя</translation>
    </message>
    <message>
        <source>Enter last name</source>
        <translation>Введите фамилию</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Введите пароль</translation>
    </message>
    <message>
        <source>ENTER</source>
        <translation>ВВОД</translation>
    </message>
    <message>
        <source>Send success</source>
        <translation>Отправлено успешно</translation>
    </message>
    <message>
        <source>Send error</source>
        <translation>Ошибка отправки</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Отправитель</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Настройки подключения</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Безопасность</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Таймаут</translation>
    </message>
</context>
<context>
    <name>InfoSender</name>
    <message>
        <source>Info agent</source>
        <translation>Агент оповещения</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Контакт</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Тема</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Message length is</source>
        <translation>Длина сообщения</translation>
    </message>
    <message>
        <source>symbols...</source>
        <translation>символов...</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>ОТПРАВИТЬ</translation>
    </message>
</context>
<context>
    <name>InfoSendingRules</name>
    <message>
        <source>Rule`s save error</source>
        <translation>Ошибка сохранения правила</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Skud device event</source>
        <translation>Событие устройства СКУД</translation>
    </message>
    <message>
        <source>Skud device change state</source>
        <translation>Смена состояния устройства СКУД</translation>
    </message>
    <message>
        <source>Visit entry</source>
        <translation>Вход посетителя</translation>
    </message>
    <message>
        <source>Visit exit</source>
        <translation>Выход посетителя</translation>
    </message>
    <message>
        <source>Regim violation: late</source>
        <translation>Нарушение режима: опоздание</translation>
    </message>
    <message>
        <source>RegimViolation: delay</source>
        <translation>Нарушение режима: задержка</translation>
    </message>
    <message>
        <source>RegimViolation: arrival</source>
        <translation>Нарушение режима: приход</translation>
    </message>
    <message>
        <source>RegimViolation: departure</source>
        <translation>Нарушение режима: уход</translation>
    </message>
    <message>
        <source>Exchange: ignore card dublicate</source>
        <translation>Обмен: пропущен дубликат карты</translation>
    </message>
    <message>
        <source>Exchange: agent state changed</source>
        <translation>Обмен: изменилось состояние агента</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>inter rule name</source>
        <translation>введите название правила</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Message type</source>
        <translation>Тип сообщения</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Агент</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Enter alarm...</source>
        <translation>Выберите тревогу...</translation>
    </message>
    <message>
        <source>Recipient</source>
        <translation>Получатель</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Enter text...</source>
        <translation>Введите текст...</translation>
    </message>
</context>
<context>
    <name>Scripts</name>
    <message>
        <source>Script`s save error</source>
        <translation>Ошибка сохранения скрипта</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Controller event</source>
        <translation>Событие контроллера</translation>
    </message>
    <message>
        <source>Person in area</source>
        <translation>Персона в зоне</translation>
    </message>
    <message>
        <source>Person out from area</source>
        <translation>Персона вышла из зоны</translation>
    </message>
    <message>
        <source>input script name</source>
        <translation>введите название скрипта</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Alarm type</source>
        <translation>Тип тревоги</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Скрипт</translation>
    </message>
    <message>
        <source>Enter script...</source>
        <translation>Введите скрипт...</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Таймаут</translation>
    </message>
</context>
<context>
    <name>ExchangeAgents</name>
    <message>
        <source>RU: &apos;False&apos;, &apos;True&apos;</source>
        <translation>RU: &apos;Ложь&apos;, &apos;Истина&apos;</translation>
    </message>
    <message>
        <source>RU: &apos;No&apos;, &apos;Yes&apos;</source>
        <translation>RU: &apos;Нет&apos;, &apos;Да&apos;</translation>
    </message>
    <message>
        <source>RU: &apos;n&apos;, &apos;y&apos;</source>
        <translation>RU: &apos;н&apos;, &apos;д&apos;</translation>
    </message>
    <message>
        <source>EN: &apos;False&apos;, &apos;True&apos;</source>
        <translation>EN: &apos;False&apos;, &apos;True&apos;</translation>
    </message>
    <message>
        <source>EN: &apos;No&apos;, &apos;Yes&apos;</source>
        <translation>EN: &apos;No&apos;, &apos;Yes&apos;</translation>
    </message>
    <message>
        <source>EN: &apos;f&apos;, &apos;t&apos;</source>
        <translation>EN: &apos;f&apos;, &apos;t&apos;</translation>
    </message>
    <message>
        <source>RU: &apos;M&apos;, &apos;F&apos;</source>
        <translation>RU: &apos;М&apos;, &apos;Ж&apos;</translation>
    </message>
    <message>
        <source>RU: &apos;Male&apos;, &apos;Female&apos;</source>
        <translation>RU: &apos;Мужской&apos;, &apos;Женский&apos;</translation>
    </message>
    <message>
        <source>EN: &apos;M&apos;, &apos;F&apos;</source>
        <translation>EN: &apos;M&apos;, &apos;F&apos;</translation>
    </message>
    <message>
        <source>EN: &apos;Male&apos;, &apos;Female&apos;</source>
        <translation>EN: &apos;Male&apos;, &apos;Female&apos;</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Десятичный</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Целое</translation>
    </message>
    <message>
        <source>Money</source>
        <translation>Денежное</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Вес</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Дробное</translation>
    </message>
    <message>
        <source>Array</source>
        <translation>Массив</translation>
    </message>
    <message>
        <source>Agent`s save error</source>
        <translation>Ошибка сохранения агента</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Agent`s error</source>
        <translation>Ошибка агента</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>CHECK</source>
        <translation>ПРОВЕРИТЬ</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>ЭКСПОРТ</translation>
    </message>
    <message>
        <source>inter agent name</source>
        <translation>введите название агента</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Выборочно</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Полностью</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавление</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Драйвер</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Пул</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Таймаут</translation>
    </message>
    <message>
        <source>Parent</source>
        <translation>Родитель</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Запрос</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставка</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Изменение</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удаление</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Шаблон</translation>
    </message>
    <message>
        <source>Data exchange parameters are being checked...</source>
        <translation>Параметры обмена данными проверяются...</translation>
    </message>
    <message>
        <source>Fields settings</source>
        <translation>Настройки полей</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>if you change the current setting, the clipboard settings will be cleared</source>
        <translation>при изменении текущей настройки настройки полей будут очищены</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Field name</source>
        <translation>Имя поля</translation>
    </message>
    <message>
        <source>Persons</source>
        <translation>Персоны</translation>
    </message>
    <message>
        <source>Posts</source>
        <translation>Должности</translation>
    </message>
    <message>
        <source>Districts</source>
        <translation>Подразделения</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Diseases</source>
        <translation>Больничные</translation>
    </message>
    <message>
        <source>Vacations</source>
        <translation>Отпуска</translation>
    </message>
    <message>
        <source>Secondments</source>
        <translation>Командировки</translation>
    </message>
    <message>
        <source>WorkingTypes</source>
        <translation>Виды работ</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Табели</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Карты</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>FIO</source>
        <translation>ФИО</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Фамилия</translation>
    </message>
    <message>
        <source>Patronymic</source>
        <translation>Отчество</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Должность</translation>
    </message>
    <message>
        <source>District</source>
        <translation>Подразделение</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Пол</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Учётная запись</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Photo + authentificator</source>
        <translation>Фото + идентификатор</translation>
    </message>
    <message>
        <source>Card No</source>
        <translation>Номер карты</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Card start</source>
        <translation>Начало действия карты</translation>
    </message>
    <message>
        <source>Card end</source>
        <translation>Окончание действия карты</translation>
    </message>
    <message>
        <source>Unenable</source>
        <translation>Отключён</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Персона</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Дверь</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Записи</translation>
    </message>
    <message>
        <source>Records. Person</source>
        <translation>Записи. Персона</translation>
    </message>
    <message>
        <source>Records. Length</source>
        <translation>Записи. Длительность</translation>
    </message>
    <message>
        <source>Records. WorkType</source>
        <translation>Записи. Вид работ</translation>
    </message>
    <message>
        <source>Records. Day</source>
        <translation>Записи. День</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включена</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>InternalID</source>
        <translation>Внутренний ID</translation>
    </message>
    <message>
        <source>Number: 0, 1</source>
        <translation>Число: 0, 1</translation>
    </message>
    <message>
        <source>Boolean: false, true</source>
        <translation>Логическое: false, true</translation>
    </message>
</context>
<context>
    <name>Tasks</name>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Вчера</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>Last year</source>
        <translation>Прошлый год</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>Прошлый месяц</translation>
    </message>
    <message>
        <source>Last week</source>
        <translation>Прошлая неделя</translation>
    </message>
    <message>
        <source>Current year</source>
        <translation>Текущий год</translation>
    </message>
    <message>
        <source>Current month</source>
        <translation>Текущий месяц</translation>
    </message>
    <message>
        <source>Current week</source>
        <translation>Текущая неделя</translation>
    </message>
    <message>
        <source>Task`s save error</source>
        <translation>Ошибка сохранения задачи</translation>
    </message>
    <message>
        <source>Not all required fields are filled in</source>
        <translation>Заполнены не все обязательные поля</translation>
    </message>
    <message>
        <source>Run script</source>
        <translation>Запустить скрипт</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>Очистить журналы</translation>
    </message>
    <message>
        <source>Clear events</source>
        <translation>Очистить события</translation>
    </message>
    <message>
        <source>Clear archive persons</source>
        <translation>Очистить архив персон</translation>
    </message>
    <message>
        <source>Clear archive identificators</source>
        <translation>Очистить архив идентификаторов</translation>
    </message>
    <message>
        <source>Sync production calendar</source>
        <translation>Синхронизировать производственный календарь</translation>
    </message>
    <message>
        <source>Send report</source>
        <translation>Отправить отчёт</translation>
    </message>
    <message>
        <source>Calc working time</source>
        <translation>Рассчитать рабочее время</translation>
    </message>
    <message>
        <source>Restart skud devices</source>
        <translation>Перезапустить устройства СКУД</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Normal passage</source>
        <translation>Нормальный проход</translation>
    </message>
    <message>
        <source>Regime violation</source>
        <translation>Нарушение режима</translation>
    </message>
    <message>
        <source>Unknown key</source>
        <translation>Неизвестный ключ</translation>
    </message>
    <message>
        <source>Operator opening</source>
        <translation>Открытие оператором</translation>
    </message>
    <message>
        <source>Operator opening refused</source>
        <translation>Отказ открытия оператором</translation>
    </message>
    <message>
        <source>Exit button opening</source>
        <translation>Открытие кнопкой выхода</translation>
    </message>
    <message>
        <source>Exit button opening refused</source>
        <translation>Отказ открытия кнопкой выхода</translation>
    </message>
    <message>
        <source>Door is left open</source>
        <translation>Дверь оставлена открытой</translation>
    </message>
    <message>
        <source>Door cracked</source>
        <translation>Дверь взломана</translation>
    </message>
    <message>
        <source>Door blocked</source>
        <translation>Дверь заблокирована</translation>
    </message>
    <message>
        <source>Antipassback</source>
        <translation>Запрет повторного прохода</translation>
    </message>
    <message>
        <source>Script work</source>
        <translation>Работа скрипта</translation>
    </message>
    <message>
        <source>Pass in block mode</source>
        <translation>Проход в режиме блокировки</translation>
    </message>
    <message>
        <source>Replacing the device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Opening the device</source>
        <translation>Вскрытие устройства</translation>
    </message>
    <message>
        <source>Pass without confirmation of rights</source>
        <translation>Проход без подтверждения прав</translation>
    </message>
    <message>
        <source>Pass an archive employee</source>
        <translation>Проход архивного сотрудника</translation>
    </message>
    <message>
        <source>The normal mode is set</source>
        <translation>Установлен нормальный режим</translation>
    </message>
    <message>
        <source>The block mode is set</source>
        <translation>Установлен режим блокировки</translation>
    </message>
    <message>
        <source>The open mode is set</source>
        <translation>Установлен режим открытия</translation>
    </message>
    <message>
        <source>Passing an outsider</source>
        <translation>Проход постороннего</translation>
    </message>
    <message>
        <source>Authorization without passage</source>
        <translation>Авторизация без прохода</translation>
    </message>
    <message>
        <source>Deny to enter by area owner</source>
        <translation>Запрет входа владельцем зоны</translation>
    </message>
    <message>
        <source>Attempt to enter a locked door</source>
        <translation>Попытка входа в заблокированную дверь</translation>
    </message>
    <message>
        <source>Malfunction detected</source>
        <translation>Обнаружена неисправность</translation>
    </message>
    <message>
        <source>Malfunction fixed</source>
        <translation>Неисправность устранена</translation>
    </message>
    <message>
        <source>Fire alarm</source>
        <translation>Пожарная тревога</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>High temperature</source>
        <translation>Высокая температура</translation>
    </message>
    <message>
        <source>Device online</source>
        <translation>Устройство на связи</translation>
    </message>
    <message>
        <source>Device offline</source>
        <translation>Устройство не на связи</translation>
    </message>
    <message>
        <source>Pass in the car</source>
        <translation>Проезд на автомобиле</translation>
    </message>
    <message>
        <source>SAVE ITEM</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>inter task name</source>
        <translation>введите название задачи</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Неделя</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повтор</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Задача</translation>
    </message>
    <message>
        <source>Enter task...</source>
        <translation>Выберите задачу...</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Скрипт</translation>
    </message>
    <message>
        <source>Enter script</source>
        <translation>Выберите скрипт</translation>
    </message>
    <message>
        <source>Age (days)</source>
        <translation>Срок хранения (дней)</translation>
    </message>
    <message>
        <source>Enter </source>
        <translation>Выберите </translation>
    </message>
    <message>
        <source>device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>if device list is empty, all devices will be restarted.</source>
        <translation>если список пуст, будут перезапущены все устройства.</translation>
    </message>
    <message>
        <source>Send type</source>
        <translation>Способ отправки</translation>
    </message>
    <message>
        <source>EMail</source>
        <translation>EMail</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Агент</translation>
    </message>
    <message>
        <source>Default agent...</source>
        <translation>Агент по умолчанию...</translation>
    </message>
    <message>
        <source>Recipient</source>
        <translation>Получатель</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
    <message>
        <source>Enter report...</source>
        <translation>Выберите отчёт...</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Тип файла</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Excell</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Page size</source>
        <translation>Размер страницы</translation>
    </message>
    <message>
        <source>Page format</source>
        <translation>Ориентация</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Книжная</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Альбомная</translation>
    </message>
    <message>
        <source>Report settings</source>
        <translation>Параметры отчёта</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Да</translation>
    </message>
</context>
</TS>
