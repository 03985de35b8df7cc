/*
 * Lists the QML types of the device models and live channel states, each with its module and type
 * name. QML imports depend on these strings, and they need not match the class: CVideoDeviceModel
 * appears as "VideoDeviceModel", while CSkudDeviceModel keeps its full name. A type missing from
 * the list is not passed on.
 */
#include "copsdevicemodel.h"
#include "cparkingdevicemodel.h"
#include "cskudchannelscollection.h"
#include "cskudchannelscollectionitem.h"
#include "cskudchannelsmodel.h"
#include "cskuddevicemodel.h"
#include "cvideodevicemodel.h"
#include "cvideoserverdevicemodel.h"
#include "qmltype.h"

QVector<QmlType> devicesQmlTypes()
{
    return {
        qmlType<CSkudChannelsCollection>("Tessarin.SkudChannels", "SkudChannelsCollection"),
        qmlType<CSkudChannelsCollectionItem>("Tessarin.SkudChannels", "SkudChannelsCollectionItem"),
        qmlType<CSkudDeviceModel>("Tessarin.SkudDeviceModel", "CSkudDeviceModel"),
        qmlType<CParkingDeviceModel>("Tessarin.ParkingDeviceModel", "CParkingDeviceModel"),
        qmlType<COpsDeviceModel>("Tessarin.OpsDeviceModel", "COpsDeviceModel"),
        qmlType<CSkudChannelsModel>("Tessarin.Models", "SkudChannelsModel"),
        qmlType<CVideoDeviceModel>("Tessarin.Models", "VideoDeviceModel"),
        qmlType<CVideoServerDeviceModel>("Tessarin.Models", "VideoServerDeviceModel"),
    };
}
